#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace vantorel {

class Graphic;

// The UI of one frame as triangles in screen pixels, grouped into draws that share a texture
// and a clip rect. Built headless as well (tests read it); only the GL submission needs a context.
struct UIDrawList {
    struct Vertex {
        Vector2 position;  // target pixels, origin bottom-left
        Vector2 uv;
        uint8_t rgba[4];  // straight alpha
    };
    struct Batch {
        std::shared_ptr<Texture> texture;
        bool clipped = false;
        Rect clip;  // target pixels, when clipped
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    // Graphics that produced triangles, in draw order (for tests and debugging).
    std::vector<const Graphic*> drawn;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        drawn.clear();
    }
};

}  // namespace vantorel
