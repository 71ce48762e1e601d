/*
 * Turned rectangles are handled through their two unit axes: ToLocal projects onto them, Distance
 * works in that local frame, and Corners goes back to world space for Overlaps and Bounds. In
 * every Vector2 here, y holds the world or local z.
 */
#include "game/match/arena_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace vantorel {

Vector2 ArenaRect::xAxis() const {
    const float a = rotation * Mathf::Deg2Rad;
    return Vector2(std::cos(a), -std::sin(a));
}

Vector2 ArenaRect::zAxis() const {
    const float a = rotation * Mathf::Deg2Rad;
    return Vector2(std::sin(a), std::cos(a));
}

Vector2 ArenaRect::ToLocal(const Vector2& p) const {
    const Vector2 d = p - center;
    return Vector2(glm::dot(d, xAxis()), glm::dot(d, zAxis()));
}

float ArenaRect::Distance(const Vector2& p, float corner) const {
    const Vector2 l = glm::abs(ToLocal(p));
    // The radius is held to the shorter half side. For half (5, 3) and no rounding, local (8, 7)
    // gives q = (3, 4) and distance 5; local (4, 1) gives -1, from the nearer edge.
    const float r = std::min(corner, std::min(half.x, half.y));
    const Vector2 q = l - (half - Vector2(r));
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

std::array<Vector2, 4> ArenaRect::Corners() const {
    const Vector2 x = xAxis() * half.x, z = zAxis() * half.y;
    return {center - x - z, center + x - z, center + x + z, center - x + z};
}

bool ArenaRect::Overlaps(const ArenaRect& o, float tolerance) const {
    const auto a = Corners(), b = o.Corners();
    for (const Vector2& axis : {xAxis(), zAxis(), o.xAxis(), o.zAxis()}) {
        float alo = 1e30f, ahi = -1e30f, blo = 1e30f, bhi = -1e30f;
        for (const Vector2& p : a)
            alo = std::min(alo, glm::dot(p, axis)), ahi = std::max(ahi, glm::dot(p, axis));
        for (const Vector2& p : b)
            blo = std::min(blo, glm::dot(p, axis)), bhi = std::max(bhi, glm::dot(p, axis));
        // One axis without enough overlap proves them apart. Touching edges overlap by 0, so they
        // don't count at tolerance 0.
        if (std::min(ahi, bhi) - std::max(alo, blo) <= tolerance) return false;
    }
    return true;
}

void ArenaRect::Bounds(Vector2& lo, Vector2& hi) const {
    lo = Vector2(1e30f), hi = Vector2(-1e30f);
    for (const Vector2& p : Corners()) lo = glm::min(lo, p), hi = glm::max(hi, p);
}

ArenaRect ArenaRect::Segment(const Vector2& from, const Vector2& to, float width) {
    ArenaRect r;
    const Vector2 d = to - from;
    r.center = (from + to) * 0.5f;
    // Local z therefore runs from -half.y at `from` to half.y at `to`.
    r.half = Vector2(width * 0.5f, glm::length(d) * 0.5f);
    // Own z along the street: yaw = atan2(dx, dz).
    r.rotation = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
    return r;
}

}  // namespace vantorel
