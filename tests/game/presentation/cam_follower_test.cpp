#include "game/presentation/cam_follower.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/ui_kit.h"
#include "tests/engine/core/drawn_frames.h"

namespace vantorel {
namespace {

class CamFollowerTest : public ::testing::Test {
  protected:
    // The screen size is static and outlives the test, so the size a case chose is replaced here.
    void TearDown() override { Screen::SetSize(540, 960); }
    // The rig with its camera at local (0, 1, -2), framing a target at (3, 0, 4).
    camFollower* Rig(int width, int height) {
        Screen::SetSize(width, height);
        GameObject* target = CreateGameObject("Player");
        target->transform()->SetPosition({3, 0, 4});
        GameObject* rig = CreateGameObject("CamFollower");
        GameObject* cam = CreateGameObject("Main Camera", rig->transform());
        cam->transform()->SetLocalPosition({0, 1, -2});
        auto* f = rig->AddComponent<camFollower>();
        f->_camera = cam->AddComponent<Camera>();
        f->target = target->transform();
        f->rate21_9 = 1;
        f->remapDistance_1 = {10, 10};
        f->rateXY_1 = 1.05f;
        f->angle_1 = 40;
        // The references and distances above must be in place by now, because this frame runs the
        // component for the first time and scales the camera's local position.
        engine.RunFrame();  // first run
        return f;
    }
    Engine engine;
};

TEST_F(CamFollowerTest, TallScreensPullTheCameraBackAndWideOnesKeepTheScene) {
    struct Case {
        int w, h;
        float cameraScale, rate;
    };
    // Only 540 × 1080 is taller than 16:9. Its camera moves from z = -2 to about -2.169 and from y
    // = 1 to about 1.084, while 16:9 and the wider 3:4 keep a scale of 1.
    for (Case c : {Case{1080, 1920, 1, 1}, Case{540, 1080, 1.0844444f, 1.0860082f}, Case{600, 800, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        camFollower* f = Rig(c.w, c.h);
        EXPECT_NEAR(f->_camera->transform()->localPosition().z, -2 * c.cameraScale, 1e-4f);
        EXPECT_NEAR(f->_camera->transform()->localPosition().y, 1 * c.cameraScale, 1e-4f);
        EXPECT_NEAR(f->rate21_9, c.rate, 1e-4f);
        EXPECT_EQ(camFollower::Instance, f);
        EXPECT_EQ(f->thisTrans.get(), f->transform());
        // Each case needs a fresh rig, and the extra frame lets the old one go before the next is
        // built.
        Destroy(f->gameObject());
        engine.RunFrame();
    }
}

TEST_F(CamFollowerTest, TheSnapFramesInOneFrameAndIdlesOnTheNext) {
    camFollower* f = Rig(1080, 1920);
    f->state = 4;
    engine.RunFrame();
    EXPECT_LT(glm::length(f->positionOffset - Vector3(0, 10, -10)), 1e-5f);
    // The target at (3, 0, 4) plus the offset (0, 10, -10) gives (3, 10, -6).
    EXPECT_LT(glm::length(f->transform()->position() - Vector3(3, 10, -6)), 1e-5f);
    EXPECT_NEAR(f->transform()->eulerAngles().x, 40, 1e-3f);
    EXPECT_EQ(f->state, 4);
    engine.RunFrame();
    EXPECT_EQ(f->state, 0);
}

TEST_F(CamFollowerTest, TheLobbyFramingEasesInAtFifteenPerSecond) {
    camFollower* f = Rig(1080, 1920);
    f->state = 1;
    engine.RunFrame();
    // The rig starts at the origin, so the whole distance is the goal's length, about 12.04, and
    // about 9.03 of it is left after one frame.
    const Vector3 goal(3, 10, -6);
    // One frame moves 15 × (1/60) = a quarter of the way.
    EXPECT_NEAR(glm::length(f->transform()->position() - goal), 0.75f * glm::length(goal), 1e-3f);
    for (int i = 0; i < 200 && f->state != 0; ++i) engine.RunFrame();
    EXPECT_EQ(f->state, 0);
    EXPECT_LT(glm::length(f->transform()->position() - goal), 1e-4f);
}

// A float ease stops a little short of its goal; the framing lands on it all the same, on a tall
// screen (pulled back) as on a wide one, far from the origin as near it.
TEST_F(CamFollowerTest, TheMatchFramingArrivesOnWideAndTallScreens) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "2:1" : "16:9");
        camFollower* f = Rig(tall ? 540 : 1080, tall ? 1080 : 1920);
        f->localPosition_2 = {0, 17.7f, -17.09f};
        f->angle_2 = 46;
        f->state = 2;
        for (int i = 0; i < 2000 && f->state != 0; ++i) engine.RunFrame();
        EXPECT_EQ(f->state, 0);
        EXPECT_NEAR(glm::length(f->transform()->localPosition() - f->localPosition_2 * f->rate21_9), 0,
                    1e-3f);
        EXPECT_NEAR(f->transform()->eulerAngles().x, 46, 0.1f);
        Destroy(f->gameObject());
        engine.RunFrame();
    }
}

// The results' close-up takes in what its subject draws. A draw-only mesh lets its points go once
// it is on the GPU (in a window, a weapon drawn in the match has by the results): it counts by its
// bounds then, and frames as it did by its points.
TEST_F(CamFollowerTest, TheCloseUpTakesInAMeshWhosePointsWereLetGo) {
    engine.AddSystem(std::make_unique<testing::DrawnFrames>());  // the close-up is for the eye
    auto lens = [&](bool letGo) {
        camFollower* f = Rig(540, 960);
        GameObject* subject = CreateGameObject("Subject");
        subject->transform()->SetPosition({3, 0, 4});
        GameObject* held = CreateGameObject("Held", subject->transform());
        held->transform()->SetLocalPosition({0.4f, 0.3f, 0});
        std::shared_ptr<Mesh> mesh = PrimitiveMesh::Box({0.1f, 0.4f, 0.1f});
        if (letGo) {
            mesh->vertices.clear();  // the bounds stay, as they do after an upload
            mesh->indices.clear();
        }
        held->AddComponent<MeshRenderer>(mesh);
        RectTransform* stage = UiKit::Fill(UiKit::MakeCanvas("UI", 0)->transform(), "Stage");
        f->FrameInStage(Bounds({3, 0.1f, 4}, {0.05f, 0.05f, 0.05f}), subject->transform(), stage, 0.8f,
                        {0.8f, 0.8f});
        engine.RunFrames(120);
        return f->_camera->fieldOfView;
    };
    const float byPoints = lens(false);
    EXPECT_NEAR(lens(true), byPoints, 0.01f);
}

TEST_F(CamFollowerTest, RestartingTheCameraSwitchesItOffAndOn) {
    camFollower* f = Rig(1080, 1920);
    GameObject* shot = CreateGameObject("ShotCamera");
    f->obj_Shot_Camera = shot;
    shot->SetActive(false);
    int enables = 0;
    struct Count : Component {
        int* n = nullptr;
        void OnEnable() override {
            if (n) ++*n;
        }
    };
    // The counter is attached before n is set, so an OnEnable during AddComponent finds null and
    // is ignored. Only later switches are counted.
    f->_camera->gameObject()->AddComponent<Count>()->n = &enables;
    const int before = enables;
    f->EnableCamera();
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_EQ(enables, before + 1);
    EXPECT_TRUE(f->_camera->gameObject()->activeSelf());
}

}  // namespace
}  // namespace vantorel
