#pragma once

#include "engine/ui/layout_group.h"

namespace vantorel {

// Children in cells of cellSize, filled row by row from the top-left. The column count follows
// the width (Flexible) or is fixed.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` children at the current width.
    void GridSize(int count, int& columns, int& rows);
    Vector2 PreferredSize() override;
    void Arrange() override;
};

}  // namespace vantorel
