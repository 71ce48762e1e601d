/*
 * Keeps overlays in one process-wide list of raw pointers, ordered when they are added, so an
 * overlay must be unregistered before it is destroyed.
 */
#include "engine/render/render_overlay.h"

#include <algorithm>

namespace vantorel {

namespace {
std::vector<RenderOverlay*>& list() {
    static std::vector<RenderOverlay*> l;
    return l;
}
}  // namespace

void RenderOverlay::Register(RenderOverlay* overlay) {
    auto& l = list();
    if (std::find(l.begin(), l.end(), overlay) != l.end()) return;
    l.push_back(overlay);
    // The sort is stable, so equal orders keep their registration order.
    std::stable_sort(l.begin(), l.end(),
                     [](auto* a, auto* b) { return a->overlayOrder() < b->overlayOrder(); });
}

void RenderOverlay::Unregister(RenderOverlay* overlay) {
    std::erase(list(), overlay);
}

const std::vector<RenderOverlay*>& RenderOverlay::registered() {
    return list();
}

}  // namespace vantorel
