#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/render/camera.h"

namespace vantorel {

class GameObject;
class Transform;

// The camera rig of the arena scenes. Screens pick the framing by writing `state`; after all
// other per-frame work the rig eases toward it and drops back to 0 on arrival:
//   0 idle, 1 lobby framing (eased), 2 match framing, 3 wardrobe framing, 4 lobby framing (snap).
// On screens taller than 16:9 the rig pulls the camera back at start so that the arena fits: the
// camera's place behind the rig's pivot in every framing, and the match position.
class camFollower : public Component {
  public:
    static inline camFollower* Instance = nullptr;

    Ref<Camera> _camera;              // the main camera, a child of the rig
    Ref<GameObject> obj_Shot_Camera;  // second camera of the results screen, may be absent
    Ref<Transform> target;            // what the rig frames; the player's fighter unless set
    Vector3 positionOffset{0.0f};     // the last computed offset from the target
    // Lobby framing: pitch in degrees, depth ratio, distance (x).
    float angle_1 = 40, rateXY_1 = 1.05f;
    Vector2 remapDistance_1{10, 10};
    // Wardrobe framing.
    float angle_CharSkin = 20, rateXY_CharSkin = 1.5f;
    Vector2 remapDistance_CharSkin{4, 4};
    // Match framing: pitch, and the rig's local position (carried along with the player).
    float angle_2 = 55;
    Vector3 localPosition_2{0, 10, -7};
    float rate21_9 = 1;  // tall-screen factor on localPosition_2
    Vector3 targetPos{0.0f};
    float distance = 0;
    Ref<Transform> thisTrans;
    int state = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Shows the results camera, then restarts the main camera.
    void EnableCamera();
    // A short shake of the camera about its place in the rig (the player's kill lands): `seconds`
    // long, `metres` at its start, dying away. Never touches the game's random draws.
    void Shake(float seconds = kShakeSeconds, float metres = kShakeMetres);
    static constexpr float kShakeSeconds = 0.18f;
    static constexpr float kShakeMetres = 0.22f;
    bool isShaking() const { return shakeLeft_ > 0; }
    // Switches the main camera's node off and on again.
    void ResetMainCamera();

  private:
    void Frame(float pitch, float rateXY, const Vector2& remapDistance);
    void ApplyShake(float dt);
    Vector3 cameraRest_{0.0f};  // the camera's place in the rig, between shakes
    float shakeLeft_ = 0, shakeLength_ = 0, shakeMetres_ = 0;
};

}  // namespace vantorel
