#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/types.h"
#include "engine/ui/text_layout.h"

namespace vantorel {

class RectTransform;

// Arranges the active children of its rect (rows of tiles, lists, grids). Runs in the UI layout
// pass, before the children are laid out, so the children's own anchors, positions and (for the
// grid) sizes are overwritten: anchors go to the parent's top-left corner, pivots are kept.
class LayoutGroup : public Component {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    // Where the block of children sits inside the padded rect when it does not fill it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size this rect needs to hold its children (a ContentSizeFitter applies it).
    virtual Vector2 PreferredSize() = 0;
    virtual void Arrange() = 0;

  protected:
    std::vector<RectTransform*> Children() const;
    // Puts a child's box with its top-left corner at (x, y) below and right of the parent's
    // top-left corner.
    static void PlaceChild(RectTransform* child, float x, float y, Vector2 size);
};

}  // namespace vantorel
