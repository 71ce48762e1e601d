// The start-up splash and a dialog over it, drawn for real through a hidden window's GL context at
// both phone sizes; skipped where no display exists (run the suite under xvfb-run to include it).
// With VANTOREL_SHOTS_DIR set, the pictures are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "game/screens/popup_dialog.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/gl_context.h"

namespace vantorel {
namespace {

using testing::ScreensFixture;

struct Rgb {
    int r, g, b;
};

class ScreensRenderTest : public ScreensFixture {
  protected:
    void SetUp() override {
        // Without a display SDL is not even asked (its failed start leaks in its X11 loader).
        VANTOREL_NEED_GL(vantorel::testing::HasDisplay(), "no display");
        ScreensFixture::SetUp();
        WindowSettings ws;
        ws.width = ws.height = 64;
        ws.hidden = true;
        window_ = Window::Open(ws);
        VANTOREL_NEED_GL(window_, "no GL context");
    }
    void TearDown() override {
        ScreensFixture::TearDown();  // the engine goes before the target and the window
        target_.reset();
        window_.reset();
    }

    // Boots at this screen size and runs until the splash rests (the gate passed, the overlay gone).
    void BootAt(int width, int height) {
        Stop();
        Screen::SetSize(width, height);
        target_ = std::make_unique<RenderTexture>(width, height, 24);
        Start();
        engine().GetOrAddSystem<RenderSystem>().SetScreenTarget(target_.get());
        RunUntilFormShown();
        engine().RunFor(1.1);
    }
    // Draws a frame and keeps its pixels (and writes them when asked to).
    void Capture(const std::string& name) {
        engine().RunFrame();
        target_->ReadPixels(pixels_);
        width_ = Screen::width();
        if (const char* dir = std::getenv("VANTOREL_SHOTS_DIR")) {
            EXPECT_TRUE(target_->ToTexture()->WritePNG(std::string(dir) + "/" + name + ".png"));
        }
    }
    // The pixel at a share of the width and height, measured from the top-left corner.
    Rgb At(float fx, float fy) {
        const int h = static_cast<int>(pixels_.size() / 4 / width_);
        const int x = static_cast<int>(fx * (width_ - 1));
        const int y = static_cast<int>((1 - fy) * (h - 1));  // the rows start at the bottom
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2]};
    }

  private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderTexture> target_;
    std::vector<uint8_t> pixels_;
    int width_ = 0;
};

TEST_F(ScreensRenderTest, TheSplashAndADialogOverItAreDrawnAtBothPhoneSizes) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        BootAt(w, h);
        Capture("splash_" + size);
        const Rgb sky = At(0.5f, 0.03f), low = At(0.5f, 0.97f);
        EXPECT_GT(sky.b, sky.r + 60);  // a blue sky, lighter at the top
        EXPECT_GT(sky.g + sky.b, low.g + low.b);
        bool gold = false;  // the title's gold ramp across the middle of its row
        for (float x = 0.15f; x < 0.85f && !gold; x += 0.005f) {
            const Rgb p = At(x, 0.375f);
            gold = p.r > 200 && p.g > 120 && p.b < 110;
        }
        EXPECT_TRUE(gold);

        gui().ShowPopup_Dialog(
            "Coming soon", "The weapon shop opens in a coming update.", [] {}, true);
        engine().RunFor(0.5);
        Capture("dialog_" + size);
        const Rgb body = At(0.5f, 0.6f), veil = At(0.5f, 0.03f);
        EXPECT_GT(body.r, 230);  // the cream panel
        EXPECT_GT(body.g, 215);
        EXPECT_GT(body.r, body.b);
        EXPECT_LT(veil.b, sky.b / 2 + 20);  // the sky behind the veil is darkened
    }
}

TEST_F(ScreensRenderTest, TheLoadingScreenShowsEachPictureWithATip) {
    BootAt(540, 960);
    for (int picture = 0; picture < 3; ++picture) {
        SCOPED_TRACE(picture);
        gm().idImageLoading = -1;
        do {
            gui().OpenLoading();
        } while (gm().idImageLoading != picture);
        engine().RunFrame();
        Capture("loading_" + std::to_string(picture));
        const Rgb tip = At(0.15f, 0.715f), painted = At(0.5f, 0.42f), sky = At(0.02f, 0.42f);
        EXPECT_GT(tip.r, 230);  // the cream tip panel
        // The painting covers the sky behind it.
        EXPECT_GT(std::abs(painted.r - sky.r) + std::abs(painted.g - sky.g) + std::abs(painted.b - sky.b),
                  60);
    }
}

}  // namespace
}  // namespace vantorel
