/*
 * Lays children out one after another along the main axis. `main` and `cross` index the x or y
 * component, so the same code serves rows and columns. PreferredSize sums the main sizes and takes
 * the largest cross size; Arrange aligns the same main total within the padded rect.
 */
#include "engine/ui/stack_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace vantorel {

Vector2 StackLayoutGroup::PreferredSize() {
    std::vector<RectTransform*> kids = Children();
    int main = vertical ? 1 : 0, cross = 1 - main;
    Vector2 total(0.0f);
    for (RectTransform* k : kids) {
        Vector2 s = k->rect().size();
        total[main] += s[main];
        total[cross] = std::max(total[cross], s[cross]);
    }
    if (kids.size() > 1) total[main] += spacing * static_cast<float>(kids.size() - 1);
    return total + Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

void StackLayoutGroup::Arrange() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> kids = Children();
    Vector2 inner = self->rect().size() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
    int main = vertical ? 1 : 0, cross = 1 - main;
    float used = 0;
    for (RectTransform* k : kids) used += k->rect().size()[main];
    if (kids.size() > 1) used += spacing * static_cast<float>(kids.size() - 1);
    // The alignment counts row by row over a 3 by 3 grid: value 5 gives column 2 and row 1, so
    // right and middle.
    int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    // Alignment along each axis as 0 (start: left / top), 0.5 or 1.
    float alignX = col * 0.5f, alignY = row * 0.5f;
    float alignMain = vertical ? alignY : alignX, alignCross = vertical ? alignX : alignY;
    // Negative when the children do not fit: 120 used of 100 at 0.5 starts at -10, so they overrun
    // both ends equally.
    float pos = (inner[main] - used) * alignMain;
    for (RectTransform* k : kids) {
        Vector2 size = k->rect().size();
        if (stretchChildren) size[cross] = inner[cross];
        float crossPos = (inner[cross] - size[cross]) * alignCross;
        Vector2 at = vertical ? Vector2(crossPos, pos) : Vector2(pos, crossPos);
        PlaceChild(k, padding.left + at.x, padding.top + at.y, size);
        pos += size[main] + spacing;
    }
}

}  // namespace vantorel
