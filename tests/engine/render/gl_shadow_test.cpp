#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/window.h"
#include "tests/gl_context.h"

using namespace vantorel;

namespace {

// Floating boxes over a white ground, seen from straight above, lit by a sun 45 degrees up
// shining north: a box's shadow lies as far north of it as the box floats above the ground.
class GLRenderShadows : public ::testing::Test {
  protected:
    static constexpr int kSize = 96;
    void SetUp() override {
        VANTOREL_NEED_GL(vantorel::testing::HasDisplay(), "no display for a GL context");
        Application::SetHeadless(false);
        WindowSettings ws;
        ws.width = ws.height = kSize;
        ws.hidden = true;
        window = Window::Open(ws);
        VANTOREL_NEED_GL(window, "no display for a GL context");
        engine = std::make_unique<Engine>();
        target = std::make_unique<RenderTexture>(kSize, kSize);
        rs = &engine->GetOrAddSystem<RenderSystem>();
        rs->SetScreenTarget(target.get());
        RenderSettings::fog = false;
        GameObject* cg = CreateGameObject("Camera");
        cg->transform()->SetPosition({0, 20, 0});
        cg->transform()->SetEulerAngles({90, 0, 0});
        camera = cg->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 6;
        camera->backgroundColor = {0, 0, 0, 1};
        GameObject* sun = CreateGameObject("Sun");
        sun->transform()->SetEulerAngles({45, 0, 0});
        light = sun->AddComponent<Light>();
        light->shadowStrength = 1.0f;
        GameObject* ground = CreateGameObject("Ground");
        auto* gr = ground->AddComponent<MeshRenderer>(PrimitiveMesh::Plane(14, 14));
        gr->SetSharedMaterial(Material::Create("Ground", Color(1, 1, 1, 1)));
        gr->shadowCastingMode = ShadowCastingMode::Off;
    }
    void TearDown() override {
        if (engine) rs->SetScreenTarget(nullptr);
        engine.reset();
        target.reset();
        window.reset();
        Application::SetHeadless(true);
    }
    // A 1 m box floating `height` metres over (x, z), its shadow `height` metres north of it.
    MeshRenderer* Box(float x, float z, float height, bool still, Transform* parent = nullptr) {
        GameObject* g = CreateGameObject(still ? "Static box" : "Moving box", parent);
        g->transform()->SetPosition({x, height, z});
        auto* r = g->AddComponent<MeshRenderer>(PrimitiveMesh::Box(Vector3(1.0f)));
        r->SetSharedMaterial(Material::Create("Box", Color(0.2f, 0.4f, 0.9f, 1)));
        r->isStatic = still;
        return r;
    }
    // Brightness (0..765) of the ground at (x, 0, z) in the last frame.
    int Ground(float x, float z) {
        const Vector3 p = camera->WorldToScreenPoint({x, 0, z});
        std::vector<uint8_t> px;
        target->ReadPixels(px);
        const uint8_t* c = &px[(static_cast<size_t>(p.y) * kSize + static_cast<size_t>(p.x)) * 4];
        return c[0] + c[1] + c[2];
    }
    bool Shaded(float x, float z) { return Ground(x, z) < Ground(0, -5.5f) - 150; }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderTexture> target;
    RenderSystem* rs = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
};

// The static map is drawn once; whatever a static caster changes after that shows in the very
// next frame's shadow, and a caster outside the view still shades what the view shows.
TEST_F(GLRenderShadows, AStaticCastersChangeShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&)> change;
        bool oldSpotShaded;  // (0, 0)
        bool newSpotShaded;  // (3, 0)
    };
    const Case cases[] = {
        {"nothing", [](MeshRenderer&) {}, true, false},
        {"moved east",
         [](MeshRenderer& r) {
             r.transform()->SetPosition({3, 3, -3});
         },
         false, true},
        {"its parent moved east",
         [](MeshRenderer& r) {
             r.transform()->parent()->SetPosition({3, 0, 0});
         },
         false, true},
        {"switched off", [](MeshRenderer& r) { r.gameObject()->SetActive(false); }, false, false},
        {"renderer disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, false, false},
        {"casts no more", [](MeshRenderer& r) { r.shadowCastingMode = ShadowCastingMode::Off; }, false,
         false},
        {"turned see-through",
         [](MeshRenderer& r) { r.sharedMaterial()->SetRenderQueue(RenderQueue::Transparent); }, false, false},
        {"its mesh swapped for a thin one",
         [](MeshRenderer& r) { r.SetMesh(PrimitiveMesh::Box(Vector3(0.05f))); }, false, false},
        {"its mesh edited in place",
         [](MeshRenderer& r) {
             auto mesh = PrimitiveMesh::Box(Vector3(1.0f));
             r.SetMesh(mesh);
             for (auto& v : mesh->vertices) v.position.x += 3.0f;
             mesh->MarkChanged();
         },
         false, true},
        {"no longer static (drawn with the moving casters)", [](MeshRenderer& r) { r.isStatic = false; },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = CreateGameObject("Root");
        // Out of view to the south (the view ends 6 m out), its shadow reaching into it.
        Box(-3, -8.5f, 6, true, root->transform());
        GameObject* holder = CreateGameObject("Holder", root->transform());
        MeshRenderer* box = Box(0, -3, 3, true, holder->transform());
        engine->RunFrame();
        EXPECT_GT(rs->stats().staticShadowDrawCalls, 0);
        engine->RunFrame();
        EXPECT_EQ(rs->stats().staticShadowDrawCalls, 0) << "drawn again while nothing changed";
        EXPECT_EQ(rs->stats().shadowDrawCalls, 0) << "a static caster drawn every frame";
        ASSERT_TRUE(Shaded(0, 0));
        ASSERT_FALSE(Shaded(3, 0));
        ASSERT_TRUE(Shaded(-3, -2.5f)) << "the caster out of view";
        c.change(*box);
        engine->RunFrame();
        EXPECT_EQ(Shaded(0, 0), c.oldSpotShaded);
        EXPECT_EQ(Shaded(3, 0), c.newSpotShaded);
        EXPECT_TRUE(Shaded(-3, -2.5f));
        Destroy(root);
        engine->RunFrame();
    }
}

TEST_F(GLRenderShadows, TheSunTurningMovesTheStaticShadows) {
    Box(0, -3, 3, true);
    engine->RunFrame();
    engine->RunFrame();
    ASSERT_TRUE(Shaded(0, 0));
    // Now shining north-east: the shadow lies as far east as north.
    light->transform()->SetEulerAngles({35.26f, 45, 0});
    engine->RunFrame();
    EXPECT_GT(rs->stats().staticShadowDrawCalls, 0);
    EXPECT_FALSE(Shaded(0, 0));
    EXPECT_TRUE(Shaded(3, 0));
}

// The moving casters' map is drawn every frame beside the static one: a moving box's shadow
// follows it, on ground the static map shades too.
TEST_F(GLRenderShadows, AMovingCastersShadowFollowsItBesideTheStaticOnes) {
    Box(-3, -3, 3, true);
    MeshRenderer* moving = Box(0, -1.5f, 1.5f, false);
    for (float x : {0.0f, 2.0f, -3.0f}) {
        SCOPED_TRACE(x);
        moving->transform()->SetPosition({x, 1.5f, -1.5f});
        engine->RunFrame();
        EXPECT_GT(rs->stats().shadowDrawCalls, 0);
        EXPECT_TRUE(Shaded(x, 0));
        EXPECT_TRUE(Shaded(-3, 0)) << "the static shadow";
        EXPECT_FALSE(Shaded(x == 0.0f ? 2.0f : 0.0f, 0));
    }
    EXPECT_EQ(rs->stats().staticShadowDrawCalls, 0);
}

// A static caster that keeps moving is soon drawn with the moving ones: its shadow stays right
// every frame, and the static map stops being drawn again for it.
TEST_F(GLRenderShadows, AStaticCasterThatKeepsMovingIsDrawnWithTheMovingOnes) {
    Box(-3, -3, 3, true);
    MeshRenderer* restless = Box(0, -3, 3, true);
    int staticDrawsLate = 0;
    for (int i = 0; i < 12; ++i) {
        const float x = (i % 2) ? 2.0f : 0.0f;
        restless->transform()->SetPosition({x, 3, -3});
        engine->RunFrame();
        ASSERT_TRUE(Shaded(x, 0)) << i;
        ASSERT_FALSE(Shaded(2.0f - x, 0)) << i;
        if (i >= 4) staticDrawsLate += rs->stats().staticShadowDrawCalls;
    }
    EXPECT_EQ(staticDrawsLate, 0);
    EXPECT_GT(rs->stats().shadowDrawCalls, 0);
    EXPECT_TRUE(Shaded(-3, 0));
}

}  // namespace
