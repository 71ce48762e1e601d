/*
 * Swaps the materials of the listed renderers as colliders tagged "Player" come and go. The enter
 * handler passes one see-through material three times and the exit handler passes the three
 * defaults. Both go through SetSlots, which edits a local list and hands it back to the renderer.
 */
#include "game/presentation/transparent_building.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace vantorel {

namespace {

constexpr int kSlots = 3;

// Puts the three materials into the first three slots; further slots keep what they hold.
void SetSlots(Renderer& r, const std::shared_ptr<Material>& a, const std::shared_ptr<Material>& b,
              const std::shared_ptr<Material>& c) {
    std::vector<std::shared_ptr<Material>> slots = r.sharedMaterials();
    // Indexing past the end would be undefined, so a one-slot list grows to three first; a
    // five-slot list keeps slots 3 and 4.
    if (slots.size() < static_cast<size_t>(kSlots)) slots.resize(kSlots);
    slots[0] = a;
    slots[1] = b;
    slots[2] = c;
    r.SetSharedMaterials(std::move(slots));
}

}  // namespace

void TransparentBuilding::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    for (RendererTransparent& r : listRenderer)
        if (Renderer* renderer = r.renderer.get())
            SetSlots(*renderer, r.material_Transparent, r.material_Transparent, r.material_Transparent);
}

void TransparentBuilding::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    for (RendererTransparent& r : listRenderer)
        if (Renderer* renderer = r.renderer.get())
            SetSlots(*renderer, r.material_Default, r.material_Default2, r.material_Default3);
}

}  // namespace vantorel
