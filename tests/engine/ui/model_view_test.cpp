#include "engine/ui/model_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/window.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/gl_context.h"

namespace vantorel {
namespace {

class ModelViewTest : public UIFixture {};

GameObject* Cube(Transform* parent, const Color& c) {
    GameObject* g = CreateGameObject("Cube", parent);
    auto* r = g->AddComponent<MeshRenderer>(PrimitiveMesh::Box(Vector3(1.0f)));
    r->SetSharedMaterial(Material::Create("Cube", c, ShaderKind::Unlit));
    return g;
}

// Headless the stage and its models live and die with the widget, far from the world and from
// every other view's stage; nothing renders.
TEST_F(ModelViewTest, StagesLiveWithTheirWidgetApartFromTheWorld) {
    Canvas* canvas = MakeCanvas();
    auto* a = Box(canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<ModelView>();
    auto* b = Box(canvas->transform(), {300, 0}, {200, 200})->gameObject()->AddComponent<ModelView>();
    GameObject* cube = Cube(a->stage(), {1, 0, 0, 1});
    engine().RunFrame();
    Vector3 pa = a->stage()->position(), pb = b->stage()->position();
    EXPECT_LE(pa.y, ModelView::kStageDepth);
    EXPECT_GE(glm::length(pa - pb), ModelView::kStageSpacing);
    EXPECT_FALSE(a->camera()->enabled());  // no GL: no picture
    EXPECT_EQ(a->pictureWidth(), 0);

    // Hiding the card hides its models; showing it brings them back.
    a->gameObject()->SetActive(false);
    engine().RunFrame();
    EXPECT_FALSE(cube->activeInHierarchy());
    a->gameObject()->SetActive(true);
    engine().RunFrame();
    EXPECT_TRUE(cube->activeInHierarchy());

    Ref<GameObject> model = cube;
    Destroy(a->gameObject());
    engine().RunFrame();
    EXPECT_FALSE(model);  // the stage went with its widget
    EXPECT_TRUE(b->stage());
}

// Drawn for real (skipped without a display): the model shows inside the widget's rect, and the
// clear background lets the card behind show through around it.
TEST_F(ModelViewTest, TheModelIsDrawnInsideItsCardOverWhatLiesBehind) {
    VANTOREL_NEED_GL(vantorel::testing::HasDisplay(), "no display");
    WindowSettings ws;
    ws.width = ws.height = 64;
    ws.hidden = true;
    std::unique_ptr<Window> window = Window::Open(ws);
    VANTOREL_NEED_GL(window, "no GL context");
    Screen::SetSize(64, 64);
    {
        RenderTexture target(64, 64);
        RenderSystem& rs = engine().GetOrAddSystem<RenderSystem>();
        rs.SetScreenTarget(&target);
        Canvas* canvas = MakeCanvas();
        canvas->mode = Canvas::Mode::ScreenPixels;
        auto* back =
            Box(canvas->transform(), {0, 0}, {64, 64}, Vector2(0.0f))->gameObject()->AddComponent<Image>();
        back->color = {0, 0, 1, 1};
        RectTransform* box = Box(canvas->transform(), {16, 16}, {32, 32}, Vector2(0.0f));
        auto* view = box->gameObject()->AddComponent<ModelView>();
        view->distance = 3.0f;
        view->fieldOfView = 20.0f;  // about 1.06 m of view height: the 0.3 m cube fills a third
        GameObject* cube = Cube(view->stage(), {1, 0, 0, 1});
        cube->transform()->SetLocalScale(Vector3(0.3f));
        engine().RunFrames(2);
        EXPECT_EQ(view->pictureWidth(), 32);
        std::vector<uint8_t> px;
        target.ReadPixels(px);
        auto at = [&](int x, int y) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * 64 + x) * 4];
            return glm::ivec3(p[0], p[1], p[2]);
        };
        EXPECT_EQ(at(32, 32), glm::ivec3(255, 0, 0));  // the cube, in the middle of the card
        EXPECT_EQ(at(19, 19), glm::ivec3(0, 0, 255));  // inside the view, around the cube
        EXPECT_EQ(at(4, 60), glm::ivec3(0, 0, 255));   // outside the view

        // A still stage is not drawn again; a changed one is, in the next frame.
        EXPECT_FALSE(view->camera()->enabled());
        cube->GetComponent<Renderer>()->sharedMaterial()->SetColor({0, 1, 0, 1});
        engine().RunFrames(2);
        target.ReadPixels(px);
        EXPECT_EQ(at(32, 32), glm::ivec3(0, 255, 0));
        rs.SetScreenTarget(nullptr);
        Destroy(box->gameObject());
        engine().RunFrame();
    }
    window.reset();
}

}  // namespace
}  // namespace vantorel
