/*
 * Places children in equal cells and reports the size such a block needs. PreferredSize and
 * Arrange both take their column and row counts from GridSize, so the measured and the placed grid
 * agree as long as the width stays the same. In Flexible mode the preferred size thus depends on
 * the current width.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace vantorel {

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) {
    int n = std::max(count, 1);
    int k = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        columns = k;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up so that the rows never exceed k: 7 children in 3 rows give (7 + 2) / 3 = 3
        // columns.
        columns = (n + k - 1) / k;
    } else {
        RectTransform* self = GetComponent<RectTransform>();
        float width = self ? self->rect().width - padding.left - padding.right : 0.0f;
        // N columns have only N - 1 gaps, so one spacing is added before dividing: width 320,
        // cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing a
        // column that fits exactly.
        columns = std::max(
            1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        columns = std::min(columns, n);
    }
    // Uses the real count, not n, so no children means zero rows.
    rows = (count + columns - 1) / columns;
}

Vector2 GridLayoutGroup::PreferredSize() {
    int cols = 1, rows = 0;
    GridSize(static_cast<int>(Children().size()), cols, rows);
    float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return Vector2(w + padding.left + padding.right, h + padding.top + padding.bottom);
}

void GridLayoutGroup::Arrange() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> kids = Children();
    int cols = 1, rows = 0;
    GridSize(static_cast<int>(kids.size()), cols, rows);
    Vector2 inner = self->rect().size() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
    float blockW = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    // Relies on the anchors being numbered row by row, three to a row: value 5 gives col 2, row 1.
    // Each step then moves the block by half the spare space, which is negative when the block
    // overflows.
    int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    float x0 = padding.left + (inner.x - blockW) * col * 0.5f;
    float y0 = padding.top + (inner.y - blockH) * row * 0.5f;
    for (size_t i = 0; i < kids.size(); ++i) {
        int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        PlaceChild(kids[i], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace vantorel
