#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace vantorel {

// One renderer of a building that can turn see-through: the three materials it normally uses,
// in slot order, and the one that replaces all three while the player is hidden behind it.
struct RendererTransparent {
    Ref<Renderer> renderer;
    std::shared_ptr<Material> material_Default;
    std::shared_ptr<Material> material_Default2;
    std::shared_ptr<Material> material_Default3;
    std::shared_ptr<Material> material_Transparent;

    // A record of the renderer's current first three slots (a renderer with fewer repeats its
    // last material) and the see-through material to use instead.
    static RendererTransparent Of(Renderer& renderer, std::shared_ptr<Material> transparent);
};

}  // namespace vantorel
