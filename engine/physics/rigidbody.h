#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace vantorel {

// A kinematic body: the game sets its velocity (units per second, world space) and the physics
// step moves the object by it; nothing pushes it and no gravity pulls it. The colliders on its
// object and below it move with it, and their triggers sweep the path of each step, so a fast
// thrown weapon meets a thin wall or a body it passes between two steps.
class Rigidbody : public Component {
  public:
    Vector3 velocity{0.0f};
    // Always true: the engine simulates no forces. Kept so that game code reads as designed.
    bool isKinematic = true;

    // Moves the object at once (a teleport: nothing is swept).
    void MovePosition(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    Vector3 stepDelta_{0.0f};  // how far the last physics step moved it
};

}  // namespace vantorel
