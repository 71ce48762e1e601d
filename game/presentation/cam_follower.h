#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"

namespace vantorel {

class GameObject;
class RectTransform;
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

    // The results' framing, a zoom: the camera, keeping its angle and its distance, slides across
    // its line of sight and narrows its lens so that what it frames shows centred in `stage` (a
    // clear band of the results' layout), as big as `share` of it allows but no wider or taller
    // than `maxScreenShare` of the screen's width and height. What it frames is `least` (world) and
    // everything drawn under `subject` as it moves, taken in as it reaches out and never let go, so that the
    // picture holds still once the subject's moves have been seen. It eases there and holds it, following the
    // rig, for as long as the scene lasts. Staying high, it brings no roof or prop between itself and the
    // fighter.
    void FrameInStage(const Bounds& least, const Ref<Transform>& subject, const Ref<RectTransform>& stage,
                      float share, const Vector2& maxScreenShare);
    bool isFramingStage() const { return staging_; }
    static constexpr float kStageEasePerSecond = 6;

  private:
    void Frame(float pitch, float rateXY, const Vector2& remapDistance);
    void ApplyShake(float dt);
    void ApplyStage(float dt);
    // Where the camera stands and how wide its lens opens, as its rotation is now, to show the
    // stage box as asked.
    bool StageView(Vector3& world, float& fieldOfView) const;
    Vector3 cameraRest_{0.0f};  // the camera's place in the rig, between shakes
    float shakeLeft_ = 0, shakeLength_ = 0, shakeMetres_ = 0;
    bool staging_ = false;
    Bounds stageBox_;  // what is framed, along the camera's axes as they were turned then
    Quaternion stageTurn_{1, 0, 0, 0};
    Ref<Transform> stageSubject_;
    Ref<RectTransform> stage_;
    float stageShare_ = 1;
    Vector2 stageMaxShare_{1.0f};
    float stageDue_ = 0;   // seconds of framing left undone on frames that were not drawn
    float lensRest_ = 60;  // the camera's lens before the results framed the fighter
};

}  // namespace vantorel
