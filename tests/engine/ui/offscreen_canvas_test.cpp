#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/render_texture.h"
#include "engine/render/window.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/gl_context.h"

namespace vantorel {
namespace {

class OffscreenCanvasTest : public UIFixture {
  protected:
    // An offscreen canvas of 300 × 400 pixels (reference 600 × 800: half scale) whose left half
    // is a red image that takes touches.
    Canvas* Caption() {
        Canvas* c = MakeCanvas("Caption");
        c->offscreenSize = {300, 400};
        c->referenceResolution = {600, 800};
        Image* red = ImageBox(c->transform(), {-150, 0}, {300, 800}, "Red");
        red->color = {1, 0, 0, 1};
        return c;
    }
};

// An offscreen canvas lays out for its picture, and the screen neither shows it nor routes
// touches to it.
TEST_F(OffscreenCanvasTest, ItLaysOutForItsPictureAndStaysOffTheScreen) {
    Canvas* c = Caption();
    engine().RunFrame();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
    EXPECT_EQ(c->size(), Vector2(600, 800));
    UISystem& ui = UISystem::Get();
    EXPECT_TRUE(ui.BuildDrawList(1080, 1920).drawn.empty());
    EXPECT_EQ(ui.RaycastTopmost({40, 200}), nullptr);
    auto* red = c->transform()->Find("Red")->gameObject()->GetComponent<RectTransform>();
    Rect r = red->worldRect();
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.width, 150, 1e-3f);
}

// Drawn for real into a picture (skipped without a display): over what the picture holds.
TEST_F(OffscreenCanvasTest, DrawIntoPaintsOverThePicture) {
    VANTOREL_NEED_GL(vantorel::testing::HasDisplay(), "no display");
    WindowSettings ws;
    ws.width = ws.height = 64;
    ws.hidden = true;
    std::unique_ptr<Window> window = Window::Open(ws);
    VANTOREL_NEED_GL(window, "no GL context");
    {
        Canvas* c = Caption();
        RenderTexture picture(300, 400);
        ASSERT_TRUE(picture.Bind());
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine().RunFrame();
        ASSERT_TRUE(UISystem::Get().DrawInto(*c, picture));
        std::vector<uint8_t> px;
        picture.ReadPixels(px);
        auto at = [&](int x, int y) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * 300 + x) * 4];
            return glm::ivec3(p[0], p[1], p[2]);
        };
        EXPECT_EQ(at(40, 200), glm::ivec3(255, 0, 0));
        EXPECT_EQ(at(260, 200), glm::ivec3(0, 0, 255));
    }
    window.reset();
}

}  // namespace
}  // namespace vantorel
