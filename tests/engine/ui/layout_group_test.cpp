/*
 * Checks where layout groups and size fitters place and size their rects. Each test builds a small
 * tree on a 1080 x 1920 screen, runs one frame so that layout happens, then compares the rects
 * with hand-computed positions.
 */
#include "engine/ui/layout_group.h"

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/stack_layout_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

using Layout = UIFixture;

TEST_F(Layout, GridFillsRowsAndTheFitterGrowsTheContent) {
    Canvas* canvas = MakeCanvas();
    // A 1000-wide content rect anchored at the top of the screen.
    RectTransform* content = Box(canvas->transform(), {0, 0}, {1000, 10}, {0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 200};
    grid->spacing = {20, 30};
    // The order is left, right, top, bottom: 10 at the sides, 40 above and below.
    grid->padding = {10, 10, 40, 40};
    content->gameObject()->AddComponent<ContentSizeFitter>();
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 7; ++i) tiles.push_back(Box(content->transform(), {0, 0}, {50, 50}));
    tiles[6]->gameObject()->SetActive(false);  // inactive children take no cell
    engine().RunFrame();
    int cols = 0, rows = 0;
    // Six is the number of active tiles. The column count comes from the width, 1000 less 20 of
    // side padding; six tiles in three columns then make two rows.
    grid->GridSize(6, cols, rows);
    EXPECT_EQ(cols, 3);  // (980 + 20) / 320
    EXPECT_EQ(rows, 2);
    // The fitter replaces the starting height of 10 with 510: both paddings, two rows and the gap
    // between them.
    EXPECT_NEAR(content->rect().height, 40 + 200 + 30 + 200 + 40, 0.01f);
    // Tile 4: second row, second column; the content's left edge is at x 40 on screen.
    Rect r = tiles[4]->worldRect();
    EXPECT_NEAR(r.x, 40 + 10 + 320, 0.01f);
    // Screen y points up, so the top edge is y + height. The second row starts one cell plus one
    // gap, 200 + 30, below the padding.
    EXPECT_NEAR(r.y + r.height, 1920 - 40 - 230, 0.01f);
    EXPECT_EQ(r.size(), Vector2(300, 200));
}

TEST_F(Layout, StackKeepsSizesAndCentres) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = Box(canvas->transform(), {0, 0}, {600, 100});
    auto* stack = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    stack->spacing = 10;
    stack->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Box(row->transform(), {0, 0}, {100, 40});
    RectTransform* b = Box(row->transform(), {0, 0}, {200, 80});
    engine().RunFrame();
    // 310 wide in 600: starts 145 in; each child centred vertically.
    EXPECT_NEAR(a->worldRect().x, 240 + 145, 0.01f);
    EXPECT_NEAR(b->worldRect().x, 240 + 145 + 110, 0.01f);
    EXPECT_NEAR(a->worldRect().center().y, 960, 0.01f);
    EXPECT_NEAR(b->worldRect().center().y, 960, 0.01f);
    // Along the row the sizes and the gap add up, 100 + 10 + 200; across it the tallest child
    // decides.
    EXPECT_EQ(stack->PreferredSize(), Vector2(310, 80));
}

TEST_F(Layout, TextFitterAndUntouchedPositions) {
    Canvas* canvas = MakeCanvas();
    GameObject* label = CreateUIObject("Label", canvas->transform());
    // A position given to the Transform before any layout is kept.
    label->transform()->SetLocalPosition({120, -40, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "Zone 2";
    auto* fit = label->AddComponent<ContentSizeFitter>();
    // Width fitting has to be switched on, while height is fitted without a flag, as the grid test
    // relies on.
    fit->fitWidth = true;
    engine().RunFrame();
    RectTransform* rt = label->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->rect().width, text->preferredWidth(), 0.01f);
    EXPECT_GT(rt->rect().height, 40);
    EXPECT_EQ(label->transform()->localPosition(), Vector3(120, -40, 0));
}

}  // namespace
}  // namespace vantorel
