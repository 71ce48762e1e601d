/*
 * Sizes a rect to the preferred size of its enabled layout group, or else of its text, and
 * remembers the text's measurements so a later change can be noticed.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace vantorel {

void ContentSizeFitter::Fit() {
    sizedByText_ = false;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || (!fitWidth && !fitHeight)) return;
    Vector2 want = rt->rect().size();
    if (LayoutGroup* g = GetComponent<LayoutGroup>(); g && g->enabled()) {
        want = g->PreferredSize();
    } else if (Text* t = GetComponent<Text>()) {
        // The width first, so the height is measured wrapped at the final width.
        if (fitWidth) rt->SetSizeWithCurrentAnchors(0, textWidth_ = t->preferredWidth());
        // With fitWidth off, the height is measured at the width the rect already has.
        want = Vector2(rt->rect().width, textHeight_ = t->preferredHeight());
        sizedByText_ = true;
    } else {
        return;
    }
    if (fitWidth) rt->SetSizeWithCurrentAnchors(0, want.x);
    if (fitHeight) rt->SetSizeWithCurrentAnchors(1, want.y);
}

bool ContentSizeFitter::TextWantsRefit() {
    Text* t = GetComponent<Text>();
    // Without a text measurement from the last Fit there is nothing to compare with, so a pass is
    // asked for.
    if (!t || !sizedByText_) return true;
    return (fitWidth && t->preferredWidth() != textWidth_) || t->preferredHeight() != textHeight_;
}

}  // namespace vantorel
