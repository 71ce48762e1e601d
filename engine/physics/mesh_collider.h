#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace vantorel {

// The static collision shape of a building: a set of boxes in the object's local space. Always
// static (an arena wall); tagged "MeshCollider" by the arena content so thrown weapons stop on it.
class MeshCollider : public Collider {
  public:
    using Box = ColliderShape::Box;

    MeshCollider();

    // Replaces the boxes (the physics world rebuilds the shape at its next sync).
    void SetBoxes(std::vector<Box> boxes);
    void AddBox(const Vector3& center, const Vector3& size, const Vector3& eulerAngles = Vector3(0.0f));
    const std::vector<Box>& boxes() const { return boxes_; }

    ColliderShape shape(const Vector3& absScale) const override;
    bool alwaysStatic() const override { return true; }

  private:
    std::vector<Box> boxes_;
    uint64_t revision_ = 0;
};

}  // namespace vantorel
