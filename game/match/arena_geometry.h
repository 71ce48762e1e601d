#pragma once

#include <array>

#include "engine/core/types.h"

namespace vantorel {

// A rectangle on the ground (x, z) turned about the vertical axis: the shape of a building's
// footprint, an area or a street, for painting and for the layout checks.
struct ArenaRect {
    Vector2 center{0.0f};
    Vector2 half{0.5f};     // half the size along the rectangle's own x and z
    float rotation = 0.0f;  // yaw, degrees (0: own z is world +z; 90: own z is world +x)

    // The rectangle's own axes in world (x, z).
    Vector2 xAxis() const;
    Vector2 zAxis() const;
    Vector2 ToLocal(const Vector2& p) const;
    // Signed distance to the edge (negative inside), with corners rounded by `corner`.
    float Distance(const Vector2& p, float corner = 0.0f) const;
    bool Contains(const Vector2& p, float margin = 0.0f) const { return Distance(p) < margin; }
    std::array<Vector2, 4> Corners() const;
    // Overlap deeper than `tolerance` (separating-axis test).
    bool Overlaps(const ArenaRect& o, float tolerance = 0.0f) const;
    // World bounds (x, z).
    void Bounds(Vector2& lo, Vector2& hi) const;

    // A street's roadway (or roadway and pavements, with `extra` on each side).
    static ArenaRect Segment(const Vector2& from, const Vector2& to, float width);
};

}  // namespace vantorel
