/*
 * Computes a box's half extents in world units.
 */
#include "engine/physics/box_collider.h"

#include <glm/common.hpp>

namespace vantorel {

ColliderShape BoxCollider::shape(const Vector3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // At scale 1, size (-4, 0, 2) gives (2, 0.001, 1).
    s.halfExtents = glm::max(glm::abs(size.value()) * absScale * 0.5f, Vector3(1e-3f));
    return s;
}

}  // namespace vantorel
