// The see-through window's shape on a camera's screen: the ellipse holds the whole cylinder
// (its rim, its top, the fighters standing in it), and the boxes it can touch are the ones that
// cover it from in front.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/see_through_window.h"

using namespace vantorel;

namespace {

class SeeThroughWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetHeadless(true);
        Screen::SetSize(540, 960);
        // The match's look: from 23 m up and 22 m back, pitched 46° down at the fight.
        GameObject* g = CreateGameObject("Camera");
        g->transform()->SetPosition({0, 23.5f, -22.7f});
        g->transform()->SetEulerAngles({46, 0, 0});
        cam = g->AddComponent<Camera>();
        cam->fieldOfView = 34;
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(SeeThroughWindowTest, TheEllipseHoldsTheWholeCylinderAndEndsPastItsRim) {
    const Camera::Projection view = cam->CurrentProjection();
    const Vector3 foot(0, 0, 0);
    const float radius = 5.3f, height = 1.7f;
    const SeeThroughWindow w = SeeThroughWindow::For(view, foot, radius, height);
    ASSERT_TRUE(w.active);
    const float inFront = w.depth - 3;  // a surface well in front of the fight
    float widest = 0;
    for (int i = 0; i < 360; ++i) {
        const float a = Mathf::PI * 2 * static_cast<float>(i) / 360;
        for (float h : {0.0f, height * 0.5f, height}) {
            const Vector3 s = view.ToScreen(foot + Vector3(std::cos(a) * radius, h, std::sin(a) * radius));
            EXPECT_EQ(w.Keep(Vector2(s), inFront), 0.0f) << "angle " << i << ", height " << h;
            widest = std::max(widest, std::abs(s.x - w.centre.x));
        }
    }
    // Snug round it: the ellipse is not the whole screen.
    EXPECT_LT(w.halfAxes.x, widest * 1.15f);
    const Vector2 beyond = w.centre + Vector2(w.halfAxes.x * (1 + SeeThroughWindow::kRim) + 1, 0);
    EXPECT_EQ(w.Keep(beyond, inFront), 1.0f);
    EXPECT_GT(w.Keep(w.centre + Vector2(w.halfAxes.x * (1 + SeeThroughWindow::kRim * 0.5f), 0), inFront),
              0.0f);
    // Behind the fight's middle a surface stays whole, even in the middle of the window.
    EXPECT_EQ(w.Keep(w.centre, w.depth + SeeThroughWindow::kDepthSoftness), 1.0f);
    // None at all with no radius, or with the fight reaching behind the camera.
    EXPECT_FALSE(SeeThroughWindow::For(view, foot, 0, height).active);
    EXPECT_FALSE(SeeThroughWindow::For(view, cam->transform()->position(), 2, height).active);
}

TEST_F(SeeThroughWindowTest, ItTouchesTheBoxesThatCoverItFromInFront) {
    const Camera::Projection view = cam->CurrentProjection();
    const SeeThroughWindow w = SeeThroughWindow::For(view, Vector3(0), 5.3f, 1.7f);
    struct Case {
        const char* what;
        Vector3 centre, size;
        bool touches;
    };
    const Case cases[] = {
        {"a tall block south of the fight", {0, 7, -9}, {20, 14, 6}, true},
        {"a tree by the player", {1, 2.5f, -1}, {3, 5, 3}, true},
        {"a lamp at the ring's edge", {5, 2, 0}, {0.4f, 4, 0.4f}, true},
        {"a bench behind the player", {0, 0.4f, 3}, {2, 0.8f, 0.6f}, false},
        {"a block far off to the side", {30, 5, -8}, {6, 10, 6}, false},
        {"a block beyond the fight", {0, 5, 25}, {20, 10, 6}, false},
        {"a box reaching behind the camera", {0, 23.5f, -22.7f}, {2, 2, 2}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(w.Touches(view, Bounds(c.centre, c.size)), c.touches) << c.what;
    EXPECT_FALSE(SeeThroughWindow().Touches(view, Bounds(Vector3(0, 7, -9), Vector3(20, 14, 6))));
}

}  // namespace
