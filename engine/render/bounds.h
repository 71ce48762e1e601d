/*
 * Keeps a box as centre and half sizes, and grows it, tests points against it or carries it
 * through a matrix. The constructor takes the full size, so size 4 is stored as extent 2.
 */
#pragma once

#include <algorithm>

#include "engine/core/types.h"

namespace vantorel {

// An axis-aligned box: centre and half sizes (extents), in metres.
struct Bounds {
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // A default box is a point at the origin, so growing one keeps the origin inside.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The box around this box after transforming it by `m` (an affine matrix).
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 c = Vector3(m * Vector4(center, 1.0f));
        Vector3 e(0.0f);
        // Absolute values add up the largest reach along each axis: extents (2, 1, 1) turned 45
        // degrees about z become about 2.12 in x and y.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }
};

}  // namespace vantorel
