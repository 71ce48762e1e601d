#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

using namespace vantorel;

namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetHeadless(true);
        Screen::SetSize(800, 800);
    }
    Camera* MakeCamera(Vector3 pos, Vector3 euler, float fov, const char* tag = "MainCamera") {
        GameObject* g = CreateGameObject("Camera");
        g->tag = tag;
        g->transform()->SetPosition(pos);
        g->transform()->SetEulerAngles(euler);
        auto* c = g->AddComponent<Camera>();
        c->fieldOfView = fov;
        return c;
    }
    Engine engine;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, KnownPointsLandWherePerspectiveSays) {
    // 90 degrees on a square screen: a point at depth d and height h lands at h / d of the half-screen.
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90.0f);
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {{0, 0, 10}, {400, 400, 10}},   // straight ahead: the centre, 10 m deep
        {{10, 0, 10}, {800, 400, 10}},  // +X is to the right
        {{0, 10, 10}, {400, 800, 10}},  // +Y is up (origin bottom-left)
        {{-5, -2.5f, 10}, {200, 300, 10}},
        // Behind the camera: negative depth, and the point comes out mirrored through the centre.
        {{3, 2, -5}, {160, 240, -5}},
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldAndRaysInvertWorldToScreen) {
    Camera* cam = MakeCamera({3, 14, -12}, {48, -20, 0}, 55.0f);
    Screen::SetSize(540, 960);
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(-4, 1.5f, 6), Vector3(7, 0, -2)}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0.0f);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f);
        Ray r = cam->ScreenPointToRay(Vector2(s.x, s.y));
        EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane and passes through the point.
        EXPECT_NEAR(glm::dot(r.origin - cam->transform()->position(), cam->transform()->forward()),
                    cam->nearClipPlane, 1e-3f);
        Vector3 toP = p - r.origin;
        EXPECT_LT(glm::length(toP - r.direction * glm::dot(toP, r.direction)), 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
    MakeCamera({0, 0, 0}, {0, 0, 0}, 60.0f, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, 60.0f);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, HeadlessRenderToTextureGivesThePictureSizeInTheBackgroundColour) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 60.0f);
    cam->backgroundColor = {1, 0, 0, 1};
    auto pic = cam->RenderToTexture(64, 32);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 64);
    EXPECT_EQ(pic->height(), 32);
    EXPECT_EQ(pic->pixels()[0], 255);
    EXPECT_EQ(pic->pixels()[1], 0);
    EXPECT_EQ(cam->targetTexture, nullptr);  // the camera goes back to the screen
}

}  // namespace
