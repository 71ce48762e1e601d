/*
 * Answers what the canvas groups on an object and its ancestors add up to. The three queries share
 * one upward walk and differ in how they combine groups.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace vantorel {

namespace {
template <class F>
void ForGroups(const Transform* t, F&& f) {
    for (; t; t = t->parent()) {
        CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, including its ignoreParentGroups.
        if (!g || !g->enabled()) continue;
        if (!f(*g)) return;
        // Tested after the callback, so the group that cuts off its parents still counts itself.
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const Transform* t) {
    float a = 1.0f;
    ForGroups(t, [&](CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::GroupInteractable(const Transform* t) {
    bool ok = true;
    ForGroups(t, [&](CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::GroupBlocksRaycasts(const Transform* t) {
    bool ok = true;
    ForGroups(t, [&](CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace vantorel
