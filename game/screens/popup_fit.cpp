/*
 * Rescales the listed nodes from the root's current width on enable and again in LateUpdate, so a
 * change of screen width needs no event.
 */
#include "game/screens/popup_fit.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

float PopupFit::factor() {
    RectTransform* rt = GetComponent<RectTransform>();
    const float width = rt ? rt->rect().width : 0.0f;
    return width > 0 && designWidth > 0 && width < designWidth ? width / designWidth : 1.0f;
}

void PopupFit::Apply() {
    const float s = factor();
    for (const Ref<Transform>& t : shrink)
        if (Transform* node = t) node->SetLocalScale({s, s, 1});
    // At width 900 and design 1000, s is 0.9 and these nodes get 1 / 0.9, cancelling their
    // parent's shrink. factor() stays above 0, so the division holds.
    for (const Ref<Transform>& t : keepFull)
        if (Transform* node = t) node->SetLocalScale({1 / s, 1 / s, 1});
}

PopupFit* PopupFit::ForFrame(const PopupFrame& frame, float designWidth) {
    auto* fit = frame.root->gameObject()->AddComponent<PopupFit>();
    fit->designWidth = designWidth;
    fit->shrink.push_back(frame.root->transform());
    if (frame.dim) fit->keepFull.push_back(frame.dim->transform());
    return fit;
}

}  // namespace vantorel
