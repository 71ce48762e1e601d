#include "engine/ui/rect_transform.h"

#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

using RectLayout = UIFixture;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

// Anchored boxes land in the same place relative to the screen's edges on a phone and on a
// wider tablet screen; the canvas scales by height from 1080 x 1920.
TEST_F(RectLayout, AnchoredRectsAtTwoScreenSizes) {
    Canvas* canvas = MakeCanvas();
    Transform* root = canvas->transform();
    // Top-right badge, 20 in from the right and 30 down from the top.
    RectTransform* badge = Box(root, {-20, -30}, {200, 100}, {1, 1});
    // Bottom bar stretched across the width, 10 in at each side, 150 tall.
    RectTransform* bar = CreateUIObject("Bar", root)->GetComponent<RectTransform>();
    bar->SetPivot({0.5f, 0});
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetSizeDelta({-20, 150});
    bar->SetAnchoredPosition({0, 0});
    // A button centred in the bar, nudged up.
    RectTransform* button = Box(bar->transform(), {0, 10}, {300, 80});

    struct Case {
        int w, h;
        Rect badge, bar, button;
    };
    const Case cases[] = {
        // Phone at half the reference: scale 0.5.
        {540, 960, {430, 895, 100, 50}, {5, 0, 530, 75}, {195, 22.5f, 150, 40}},
        // Wider screen at full height: scale 1, the canvas is 1440 units wide.
        {1440, 1920, {1220, 1790, 200, 100}, {10, 0, 1420, 150}, {570, 45, 300, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Screen::SetSize(c.w, c.h);
        engine().RunFrame();
        ExpectRect(badge->worldRect(), c.badge);
        ExpectRect(bar->worldRect(), c.bar);
        ExpectRect(button->worldRect(), c.button);
        // The stored layout survives the resize unchanged.
        EXPECT_EQ(badge->anchoredPosition(), Vector2(-20, -30));
    }
}

TEST_F(RectLayout, PixelCanvasUsesScreenPixelsFromTheBottomLeft) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas();
    canvas->mode = Canvas::Mode::ScreenPixels;
    RectTransform* tag = Box(canvas->transform(), {0, 0}, {40, 20}, {0, 0});
    tag->SetPivot({0.5f, 0.5f});
    // The name-tag code writes screen points straight into the local position.
    tag->transform()->SetLocalPosition({300, 500, 0});
    engine().RunFrame();
    ExpectRect(tag->worldRect(), {280, 490, 40, 20});
    EXPECT_EQ(tag->anchoredPosition(), Vector2(300, 500));
}

// A move of the Transform (a position tween, game code) becomes the new anchored position and is
// kept when the parent later changes size.
TEST_F(RectLayout, OutsideMovesAreAdoptedAndKeptThroughResizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Box(canvas->transform(), {0, 0}, {600, 600});
    RectTransform* child = Box(panel->transform(), {0, 0}, {50, 50}, {1, 1});
    engine().RunFrame();
    EXPECT_NEAR(child->transform()->localPosition().x, 300, 0.01f);
    child->transform()->SetLocalPosition({250, 280, 0});
    EXPECT_EQ(child->anchoredPosition(), Vector2(-50, -20));
    panel->SetSizeDelta({800, 600});
    engine().RunFrame();
    EXPECT_NEAR(child->transform()->localPosition().x, 350, 0.01f);
    EXPECT_NEAR(child->transform()->localPosition().y, 280, 0.01f);
}

TEST_F(RectLayout, FillParentInsetsAndRotatedHitTest) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Box(canvas->transform(), {0, 0}, {400, 200});
    RectTransform* inner = CreateUIObject("Inner", panel->transform())->GetComponent<RectTransform>();
    inner->SetPivot({0, 1});
    inner->FillParent(10, 20, 30, 40);
    engine().RunFrame();
    ExpectRect(inner->worldRect(), {340 + 10, 860 + 20, 360, 140});
    // A 90-degree turn swaps the box's extent on screen.
    panel->transform()->SetLocalEulerAngles({0, 0, 90});
    engine().RunFrame();
    EXPECT_TRUE(panel->ContainsScreenPoint({540, 960 + 190}));
    EXPECT_FALSE(panel->ContainsScreenPoint({540 + 190, 960}));
}

}  // namespace
}  // namespace vantorel
