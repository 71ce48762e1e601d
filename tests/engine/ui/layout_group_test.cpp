/*
 * Checks where layout groups and size fitters put their children, and when the UI system redoes
 * that work. Each test builds a small tree under a canvas and runs at least one frame, because
 * rects are only read once a frame has laid them out. Expected values are written as sums of
 * padding, cell or child sizes and spacing, in screen units with y pointing up, so tops are
 * measured down from 1920. The last test also reads the UI system's pass counter, to tell a frame
 * that laid out from one that had nothing to do.
 */
#include "engine/ui/layout_group.h"

#include <functional>
#include <string>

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
    // The cell size overrides each child's own: the tiles are made 50 x 50 and end up 300 x 200.
    grid->cellSize = {300, 200};
    grid->spacing = {20, 30};
    grid->padding = {10, 10, 40, 40};
    content->gameObject()->AddComponent<ContentSizeFitter>();
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 7; ++i) tiles.push_back(Box(content->transform(), {0, 0}, {50, 50}));
    // A seventh cell would open a third row and add 230 to the height, so the 510 expected below
    // also proves the hidden tile is skipped.
    tiles[6]->gameObject()->SetActive(false);  // inactive children take no cell
    engine().RunFrame();
    int cols = 0, rows = 0;
    grid->GridSize(6, cols, rows);
    EXPECT_EQ(cols, 3);  // (980 + 20) / 320
    EXPECT_EQ(rows, 2);
    EXPECT_NEAR(content->rect().height, 40 + 200 + 30 + 200 + 40, 0.01f);
    // Tile 4: second row, second column; the content's left edge is at x 40 on screen.
    Rect r = tiles[4]->worldRect();
    // Index 4 with 3 columns is row 1, column 1, so it sits one step of 300 + 20 right of the
    // padding and one step of 200 + 30 below it: x 370, top edge 1650.
    EXPECT_NEAR(r.x, 40 + 10 + 320, 0.01f);
    EXPECT_NEAR(r.y + r.height, 1920 - 40 - 230, 0.01f);
    EXPECT_EQ(r.size(), Vector2(300, 200));
}

TEST_F(Layout, StackKeepsSizesAndCentres) {
    Canvas* canvas = MakeCanvas();
    // Centred on a 1080-wide screen, the 600-wide row starts at x 240, the base of both x checks
    // below.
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
    // Widths add up with the gap, 100 + 10 + 200, while the height is that of the tallest child,
    // 80 rather than 40 + 80.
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
    // Width fitting has to be asked for; the grid test's fitter grows the height without any
    // setting.
    fit->fitWidth = true;
    engine().RunFrame();
    RectTransform* rt = label->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->rect().width, text->preferredWidth(), 0.01f);
    EXPECT_GT(rt->rect().height, 40);
    EXPECT_EQ(label->transform()->localPosition(), Vector3(120, -40, 0));
}

// The layout passes only when something it reads has changed, and then must see every kind of
// change: a child shown or hidden, a moved or resized rect, a child added, a longer fitted text,
// a canvas switched on, another screen size. A missed one would leave the screen laid out stale.
TEST_F(Layout, APassRunsForEveryChangeAndOnlyThen) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = Box(canvas->transform(), {0, 0}, {600, 10}, {0.5f, 1});
    auto* stack = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 10;
    column->gameObject()->AddComponent<ContentSizeFitter>();
    RectTransform* a = Box(column->transform(), {0, 0}, {100, 40}, Vector2(0.5f), "a");
    RectTransform* b = Box(column->transform(), {0, 0}, {100, 60}, Vector2(0.5f), "b");
    GameObject* label = CreateUIObject("Label", canvas->transform());
    auto* text = label->AddComponent<Text>();
    text->text = "Zone";
    auto* fit = label->AddComponent<ContentSizeFitter>();
    fit->fitWidth = true;
    RectTransform* labelRect = label->GetComponent<RectTransform>();
    UISystem& ui = UISystem::Get();
    // Y points up, so the top edge is y plus height. A column that fills from the top keeps this
    // edge easy to predict.
    auto topOf = [](RectTransform* r) { return r->worldRect().y + r->worldRect().height; };

    // Building the tree is itself a change, so a few frames go by before the counter is taken as
    // the resting value.
    engine().RunFrames(3);
    const uint64_t settled = ui.layoutPasses();
    engine().RunFrames(10);
    EXPECT_EQ(ui.layoutPasses(), settled) << "nothing changed: no pass";
    EXPECT_NEAR(topOf(b), 1920 - 50, 0.01f);

    // Declared outside the table because one row's make step fills it and its check step reads it,
    // both through reference captures.
    Canvas* later = nullptr;
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    };
    // The rows build on each other and must stay in this order. For example, b becomes 90 tall
    // while a is hidden, so the column is 90; with a back and c added it is 40 + 10 + 90 + 10 + 20
    // = 170.
    const Change changes[] = {
        {"a child hidden", [&] { a->gameObject()->SetActive(false); },
         [&] {
             EXPECT_NEAR(topOf(b), 1920, 0.01f);
             EXPECT_NEAR(column->rect().height, 60, 0.01f);
         }},
        {"a child resized",
         [&] {
             b->SetSizeDelta({100, 90});
         },
         [&] { EXPECT_NEAR(column->rect().height, 90, 0.01f); }},
        {"a child shown again", [&] { a->gameObject()->SetActive(true); },
         [&] { EXPECT_NEAR(topOf(b), 1920 - 50, 0.01f); }},
        {"a child added",
         [&] {
             Box(column->transform(), {0, 0}, {100, 20}, Vector2(0.5f), "c");
         },
         [&] { EXPECT_NEAR(column->rect().height, 40 + 10 + 90 + 10 + 20, 0.01f); }},
        {"the children reordered", [&] { b->transform()->SetAsFirstSibling(); },
         [&] { EXPECT_NEAR(topOf(b), 1920, 0.01f); }},
        {"a longer fitted text", [&] { text->text = "Zone 2, the harbour"; },
         [&] { EXPECT_NEAR(labelRect->rect().width, text->preferredWidth(), 0.01f); }},
        {"the column moved by its transform",
         [&] {
             // Local positions count from the canvas centre, and the column's anchor at the top
             // edge lies 960 above it, so local 700 reads back as an anchored -260.
             column->transform()->SetLocalPosition({0, 700, 0});
         },
         [&] { EXPECT_NEAR(column->anchoredPosition().y, 700 - 960, 0.01f); }},
        {"another canvas switched on",
         [&] {
             later = MakeCanvas("Later", 5);
             later->gameObject()->SetActive(false);
             engine().RunFrame();
             // The new canvas is centred at half of 1080 x 1920, which holds only while the screen
             // still has that size; the resize therefore comes last.
             later->gameObject()->SetActive(true);
         },
         [&] { EXPECT_EQ(later->transform()->localPosition(), Vector3(540, 960, 0)); }},
        {"another screen size", [&] { Screen::SetSize(540, 960); },
         [&] { EXPECT_NEAR(canvas->transform()->localScale().x, 0.5f, 1e-5f); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const uint64_t before = ui.layoutPasses();
        c.make();
        engine().RunFrame();
        // Only an increase is required, not exactly one, since a change may take more than one
        // pass to settle.
        EXPECT_GT(ui.layoutPasses(), before);
        c.check();
        // Settled again: the next frames pass no more.
        engine().RunFrames(2);
        const uint64_t after = ui.layoutPasses();
        engine().RunFrames(3);
        EXPECT_EQ(ui.layoutPasses(), after);
    }
}

}  // namespace
}  // namespace vantorel
