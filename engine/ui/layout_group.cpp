/*
 * Gives layout groups the list of children they arrange and the means to place each one.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace vantorel {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf() || go->isBeingDestroyed()) continue;
        if (RectTransform* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, Vector2 size) {
    child->SetSizeDelta(size);
    Vector2 p = child->pivot();
    child->SetAnchorsUnsynced(Vector2(0, 1), Vector2(0, 1));
    // Anchored positions are y-up and refer to the pivot: a 100x50 child with pivot 0.5 placed at
    // (10, 20) gets (60, -45).
    child->SetAnchoredPosition(Vector2(x + p.x * size.x, -(y + (1 - p.y) * size.y)));
}

}  // namespace vantorel
