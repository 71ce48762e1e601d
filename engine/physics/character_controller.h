#pragma once

#include "engine/physics/collider.h"

namespace vantorel {

// What a CharacterController move touched.
enum CollisionFlags : int {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

// Moves an upright capsule by a vector and slides it along static colliders (arena walls and
// buildings) instead of entering them; a move never crosses a wall however long it is. Moving
// bodies (other fighters) do not block it. The capsule is also a moving solid collider, so the
// triggers it walks into (pickups, zombies, building volumes) report it.
//
// The arena has no ground collider: fighters stand on the plane y = PhysicsWorld::groundHeight.
// A horizontal move stays horizontal: a wall's sloped edge never lifts the fighter onto it.
class CharacterController : public Collider {
  public:
    ColliderSetting<float> radius = 0.5f;
    ColliderSetting<float> height = 2.0f;
    // Gap kept between the capsule and walls (units).
    float skinWidth = 0.02f;
    // Moves shorter than this are ignored (units).
    float minMoveDistance = 0.0f;

    // Moves by `motion` (world units). Returns what the move touched. Does nothing (and returns
    // CollisionNone) while the controller is disabled or its object inactive.
    int Move(const Vector3& motion);

    // The capsule rests on the ground plane, or the last move touched something below it.
    bool isGrounded() const;
    int collisionFlags() const { return flags_; }
    // The speed of the last move (units per second of game time).
    Vector3 velocity() const { return velocity_; }

    ColliderShape shape(const Vector3& absScale) const override;
    bool upright() const override { return true; }

  private:
    int flags_ = CollisionNone;
    Vector3 velocity_{0.0f};
};

}  // namespace vantorel
