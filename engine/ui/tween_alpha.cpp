/*
 * Fades an object by writing one interpolated alpha to the first kind of target found, looked up
 * again on each call, so targets may change while the tween runs.
 */
#include "engine/ui/tween_alpha.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace vantorel {

float TweenAlpha::value() const {
    if (CanvasGroup* g = GetComponent<CanvasGroup>()) return g->alpha;
    if (Graphic* g = GetComponent<Graphic>()) return g->color.a;
    // Reads a single graphic, while SetValue writes them all; children with differing alphas end
    // up sharing one.
    if (Graphic* g = GetComponentInChildren<Graphic>(true)) return g->color.a;
    return 1.0f;
}

void TweenAlpha::SetValue(float a) {
    if (CanvasGroup* g = GetComponent<CanvasGroup>()) {
        g->alpha = a;
        return;
    }
    if (Graphic* g = GetComponent<Graphic>()) {
        g->color.a = a;
        return;
    }
    std::vector<Graphic*> all;
    gameObject()->GetComponentsInChildren<Graphic>(all, true);
    for (Graphic* g : all) g->color.a = a;
}

void TweenAlpha::OnUpdate(float t, bool) {
    SetValue(from + (to - from) * t);
}

}  // namespace vantorel
