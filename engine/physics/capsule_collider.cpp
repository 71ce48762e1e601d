/*
 * Scales radius and height, then takes the round ends off: radius 0.5 and height 2 give a half
 * height of 0.5, and a height below two radii gives a sphere.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace vantorel {

ColliderShape CapsuleCollider::CapsuleShape(float radius, float height, const Vector3& absScale) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    float r = std::max(std::abs(radius) * std::max(absScale.x, absScale.z), 1e-3f);
    float h = std::max(std::abs(height) * absScale.y, 2.0f * r);
    s.radius = r;
    s.halfHeight = h * 0.5f - r;
    return s;
}

ColliderShape CapsuleCollider::shape(const Vector3& absScale) const {
    return CapsuleShape(radius, height, absScale);
}

}  // namespace vantorel
