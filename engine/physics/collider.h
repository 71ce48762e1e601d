#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/types.h"
#include "engine/physics/collider_setting.h"

namespace vantorel {

class Rigidbody;
struct ColliderProxy;

// The shape a collider asks the physics world for, in world units after the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Boxes };
    // One box of a static "mesh" of boxes, in the collider object's local space.
    struct Box {
        Vector3 center{0.0f};
        Vector3 size{1.0f};
        Vector3 eulerAngles{0.0f};  // degrees, applied Z, then X, then Y
        bool operator==(const Box&) const = default;
    };
    Kind kind = Kind::Box;
    Vector3 halfExtents{0.5f};  // Box
    float radius = 0.5f;        // Sphere, Capsule
    float halfHeight = 0.0f;    // Capsule: half the length of the straight part (total height / 2 - radius)
    Vector3 scale{1.0f};        // Boxes: the object's scale applied to every box
    const std::vector<Box>* boxes = nullptr;  // Boxes
    uint64_t boxesRevision = 0;               // Boxes: bumped whenever the list changes
    bool operator==(const ColliderShape& o) const {
        return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius &&
               halfHeight == o.halfHeight && scale == o.scale && boxes == o.boxes &&
               boxesRevision == o.boxesRevision;
    }
};

// Base of every collider. A collider takes part in physics while it is enabled and its object is
// active: it follows its object's transform (position, rotation, scale), and carries the object's
// tag and layer into trigger events and ray casts.
//
// Kinds of collider, and what they meet:
//   - static solid (isStatic, not a trigger; MeshCollider always): arena walls. They stay out of the
//     per-step pair work: only triggers on moving bodies (Rigidbody) test against them, and they
//     block CharacterController moves.
//   - moving solid (a fighter's body): meets every trigger.
//   - trigger without a body (a pickup, a zombie's reach, a building's volume): meets solids and the
//     triggers of bodies; not static walls.
//   - trigger of a body (a thrown weapon): meets walls, solids and triggers without a body; its
//     motion in a physics step is swept, so it cannot jump over a thin wall or a body.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    // Offset of the shape from the object's origin, in the object's local space.
    ColliderSetting<Vector3> center{Vector3(0.0f)};
    // A trigger reports OnTriggerEnter/OnTriggerExit instead of blocking anything.
    ColliderSetting<bool> isTrigger = false;
    // This collider never moves: an arena wall or building.
    ColliderSetting<bool> isStatic = false;

    // The body this collider moves with: the nearest active Rigidbody on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds from the last physics sync.
    void GetBounds(Vector3& min, Vector3& max) const;

    // The shape for the given absolute scale of the object.
    virtual ColliderShape shape(const Vector3& absScale) const = 0;
    // True for shapes that stay upright whatever the object's rotation (the character capsule).
    virtual bool upright() const { return false; }
    // Colliders whose isStatic cannot be switched off.
    virtual bool alwaysStatic() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class CharacterController;
    std::unique_ptr<ColliderProxy> proxy_;
};

}  // namespace vantorel
