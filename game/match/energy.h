#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantorel {

class BoxCollider;
class Collider;
class GameObject;
class Transform;
class TweenPosition;

// An energy pickup on a roaming point of the arena. A fighter that touches it takes its energy
// (its next attack is the strong one); the pickup disappears and comes back 5 s later, dropping
// in at the next roaming point of the order the scene's pickups share (GUIManager's
// listIDNode_Energy and idNode_Energy).
class Energy : public Component {
  public:
    static constexpr float kReturnSeconds = 5.0f;  // game time
    // The drop-in: the model falls this high onto its point in this long (seconds).
    static constexpr float kDropHeight = 5.0f;
    static constexpr float kDropSeconds = 0.45f;
    // The model's idle motion: a turn (degrees per second) and a bob (units, cycles per second).
    static constexpr float kSpinSpeed = 90.0f;
    static constexpr float kBobHeight = 0.12f;
    static constexpr float kBobRate = 0.8f;

    Ref<GameObject> obj_3D;      // the visible model; hidden while taken
    Ref<BoxCollider> collider;   // the touch area; off while taken
    Ref<TweenPosition> twn_Pos;  // the drop-in, on obj_3D
    Ref<Transform> spin;         // the part that turns and bobs (under obj_3D)

    void OnTriggerEnter(Collider& other) override;
    void Update() override;

    // The pickup's prefab: the trigger box on the root, the model and its drop-in tween.
    static Energy* Build(Transform* parent = nullptr);

  private:
    void Return();
    Coroutine returning_;
};

}  // namespace vantorel
