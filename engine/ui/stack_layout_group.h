#pragma once

#include "engine/ui/layout_group.h"

namespace vantorel {

// Children one after the other, left to right (horizontal) or top to bottom (vertical), each at
// its own size, `spacing` apart; with stretchChildren they also fill the cross axis.
class StackLayoutGroup : public LayoutGroup {
  public:
    explicit StackLayoutGroup(bool verticalStack = true) : vertical(verticalStack) {}
    bool vertical;
    float spacing = 0;
    bool stretchChildren = false;

    Vector2 PreferredSize() override;
    void Arrange() override;
};

class HorizontalLayoutGroup : public StackLayoutGroup {
  public:
    HorizontalLayoutGroup() : StackLayoutGroup(false) {}
};

class VerticalLayoutGroup : public StackLayoutGroup {
  public:
    VerticalLayoutGroup() : StackLayoutGroup(true) {}
};

}  // namespace vantorel
