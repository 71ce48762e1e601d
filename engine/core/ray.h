#pragma once

#include "engine/core/types.h"

namespace vantorel {

// A half-line in world space: cameras make them from screen points, physics casts them.
struct Ray {
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(glm::normalize(d)) {}
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace vantorel
