/*
 * Derives one scale factor from the root's width each time Apply runs and hands it to three lists
 * of nodes, writing to a node only when its value differs.
 */
#include "game/screens/popup_fit.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

// A missing or zero width gives 1, so the result is above 0 and at most 1 and Apply can divide by
// it. A root 900 wide with a design of 1000 gives 0.9.
float PopupFit::factor() {
    RectTransform* rt = GetComponent<RectTransform>();
    const float width = rt ? rt->rect().width : 0.0f;
    return width > 0 && designWidth > 0 && width < designWidth ? width / designWidth : 1.0f;
}

void PopupFit::Apply() {
    const float s = factor();
    // Written only when it changes: a scale set again would still count as a move to the layout
    // and the renderers, every frame.
    auto scale = [](Transform* node, float k) {
        if (node && node->localScale() != Vector3(k, k, 1)) node->SetLocalScale({k, k, 1});
    };
    for (const Ref<Transform>& t : shrink) scale(t, s);
    for (const Ref<Transform>& t : keepFull) scale(t, 1 / s);
    RectTransform* root = GetComponent<RectTransform>();
    const float height = root ? root->rect().height : 0.0f;
    for (const Ref<Transform>& t : stretch) {
        scale(t, s);
        RectTransform* rt = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // With height 1920 and factor 0.9 this adds about 213, and (1920 + 213) * 0.9 is 1920
        // again. At factor 1 it is 0, which undoes an earlier stretch.
        const Vector2 grown(rt->sizeDelta().x, height * (1 / s - 1));
        if (rt->sizeDelta() != grown) rt->SetSizeDelta(grown);
    }
}

PopupFit* PopupFit::ForFrame(const PopupFrame& frame, float designWidth) {
    // frame.root must be set, while the dim veil may be absent. The lists are filled after the
    // component is added, so a later Apply picks them up.
    auto* fit = frame.root->gameObject()->AddComponent<PopupFit>();
    fit->designWidth = designWidth;
    fit->shrink.push_back(frame.root->transform());
    if (frame.dim) fit->keepFull.push_back(frame.dim->transform());
    return fit;
}

}  // namespace vantorel
