/*
 * Copies shared pointers to a renderer's current materials into a record beside a see-through one;
 * the renderer itself is left unchanged.
 */
#include "game/presentation/renderer_transparent.h"

#include <utility>

namespace vantorel {

RendererTransparent RendererTransparent::Of(Renderer& renderer, std::shared_ptr<Material> transparent) {
    RendererTransparent r;
    r.renderer = &renderer;
    const auto& slots = renderer.sharedMaterials();
    // With slots A and B the three defaults become A, B, B; with none they are all null.
    auto slot = [&slots](size_t i) {
        if (slots.empty()) return std::shared_ptr<Material>();
        return slots[i < slots.size() ? i : slots.size() - 1];
    };
    r.material_Default = slot(0);
    r.material_Default2 = slot(1);
    r.material_Default3 = slot(2);
    r.material_Transparent = std::move(transparent);
    return r;
}

}  // namespace vantorel
