/*
 * Turns a ball's radius and its object's scale into a collision shape: radius 0.5 at scale (1, 3,
 * 2) gives 1.5.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace vantorel {

ColliderShape SphereCollider::shape(const Vector3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    float scale = std::max({absScale.x, absScale.y, absScale.z});
    s.radius = std::max(std::abs(radius) * scale, 1e-3f);
    return s;
}

}  // namespace vantorel
