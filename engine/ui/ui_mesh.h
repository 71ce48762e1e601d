#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

struct UIVertex {
    Vector2 position;  // local units of the graphic (later: screen pixels)
    Vector2 uv;        // 0..1, origin at the bottom-left of the texture
    Color color;       // straight (not premultiplied) alpha
};

// Triangles of one graphic in its local space, filled by Graphic::Populate.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A quad from its lower-left and upper-right corners and UV corners.
    void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}, c});
        vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, c});
        vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}, c});
        vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, c});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    uint32_t AddVertex(Vector2 p, Vector2 uv, Color c) {
        vertices.push_back({p, uv, c});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace vantorel
