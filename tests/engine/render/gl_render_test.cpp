#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/see_through_window.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "tests/gl_context.h"

using namespace vantorel;

namespace {

// Draws for real, through a hidden window's GL context; skipped where no display exists (run the
// suite under xvfb-run to include it).
class GLRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without a display SDL is not even asked (its failed start leaks in its X11 loader).
        VANTOREL_NEED_GL(vantorel::testing::HasDisplay(), "no display for a GL context");
        Application::SetHeadless(false);
        WindowSettings ws;
        ws.width = ws.height = 64;
        ws.hidden = true;
        window = Window::Open(ws);
        VANTOREL_NEED_GL(window, "no display for a GL context");
        engine = std::make_unique<Engine>();
        target = std::make_unique<RenderTexture>(64, 64);
        engine->GetOrAddSystem<RenderSystem>().SetScreenTarget(target.get());
        GameObject* cg = CreateGameObject("Camera");
        cg->transform()->SetPosition({0, 0, -5});
        camera = cg->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        if (engine) engine->GetOrAddSystem<RenderSystem>().SetScreenTarget(nullptr);
        engine.reset();
        target.reset();
        window.reset();
        Application::SetHeadless(true);
    }
    MeshRenderer* Quad(std::shared_ptr<Material> m, Vector3 pos, float size) {
        GameObject* g = CreateGameObject("Quad");
        g->transform()->SetPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>(PrimitiveMesh::Quad(size));
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    // Pixel (x, y) of the last frame as 0..255 RGB.
    glm::ivec3 Pixel(int x, int y) {
        std::vector<uint8_t> px;
        target->ReadPixels(px);
        const uint8_t* p = &px[(static_cast<size_t>(y) * 64 + x) * 4];
        return {p[0], p[1], p[2]};
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderTexture> target;
    Camera* camera = nullptr;
};

void SetMode(Material& m, int mode) {
    const float src[] = {1, 1, 5, 1}, dst[] = {0, 0, 10, 10}, zw[] = {1, 1, 0, 0};
    const int queue[] = {-1, 2450, 3000, 3000};
    m.SetFloat("_Mode", static_cast<float>(mode));
    m.SetFloat("_SrcBlend", src[mode]);
    m.SetFloat("_DstBlend", dst[mode]);
    m.SetFloat("_ZWrite", zw[mode]);
    mode == 1 ? m.EnableKeyword("_ALPHATEST_ON") : m.DisableKeyword("_ALPHATEST_ON");
    mode == 2 ? m.EnableKeyword("_ALPHABLEND_ON") : m.DisableKeyword("_ALPHABLEND_ON");
    mode == 3 ? m.EnableKeyword("_ALPHAPREMULTIPLY_ON") : m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m.SetRenderQueue(queue[mode]);
}

TEST_F(GLRenderTest, EachRenderModeBlendsAsItsSetUpSays) {
    // A white wall on the left half, and in front of everything a red sheet at 40 % alpha.
    Quad(Material::Create("Wall", {1, 1, 1, 1}, ShaderKind::Unlit), {-2.5f, 0, 2}, 5);
    auto sheet = Material::Create("Sheet", {1, 0, 0, 0.4f}, ShaderKind::Unlit);
    Quad(sheet, {0, 0, 0}, 20);
    struct Case {
        int mode;
        glm::ivec3 overWall, overBlack;
    };
    const Case cases[] = {
        {0, {255, 0, 0}, {255, 0, 0}},      // opaque: alpha ignored, the sheet covers all
        {1, {255, 255, 255}, {0, 0, 0}},    // cutout: 0.4 is under the 0.5 cut-off, nothing drawn
        {2, {255, 153, 153}, {102, 0, 0}},  // fade: src × a + dst × (1 − a)
        {3, {255, 153, 153}, {102, 0, 0}},  // transparent: premultiplied, the same for this colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetMode(*sheet, c.mode);
        engine->RunFrame();
        glm::ivec3 wall = Pixel(16, 32), black = Pixel(48, 32);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(wall[k], c.overWall[k], 3);
            EXPECT_NEAR(black[k], c.overBlack[k], 3);
        }
    }
}

TEST_F(GLRenderTest, ATransparentSheetBehindAWallIsHidden) {
    Quad(Material::Create("Wall", {0, 0, 1, 1}, ShaderKind::Unlit), {0, 0, 1}, 20);
    auto sheet = Material::Create("Sheet", {1, 0, 0, 0.5f}, ShaderKind::Unlit);
    SetMode(*sheet, 2);
    Quad(sheet, {0, 0, 3}, 20);
    engine->RunFrame();
    EXPECT_EQ(Pixel(32, 32), glm::ivec3(0, 0, 255));
}

// Static and skinned meshes share each surface kind's program: every draw must be placed by its
// own kind, whatever the draw before it was (in this program or another), on every frame. Each quad
// sits off its object's origin by its model matrix (static) or its bone (skinned); one placed the
// other way lands elsewhere. The opaque draws go first, static before skinned; then the skinned
// cut-out ones (a see-through surface the window does not touch draws as a cut-out), in a program
// of their own.
TEST_F(GLRenderTest, StaticAndSkinnedMeshesOfEachSurfaceKindLandWhereTheyArePlaced) {
    enum Kind { Opaque, Cutout, SeeThrough };
    struct Case {
        const char* name;
        bool skinned;
        Kind kind;
        Vector3 at;
        Color color;
        glm::ivec2 pixel;
    };
    const Case cases[] = {
        {"static opaque", false, Opaque, {-2, -2, 2}, {1, 0, 0, 1}, {16, 16}},
        {"skinned opaque", true, Opaque, {2, -2, 2}, {0, 1, 0, 1}, {48, 16}},
        {"skinned cutout", true, Cutout, {-2, 2, 2}, {0, 0, 1, 1}, {16, 48}},
        {"skinned see-through", true, SeeThrough, {2, 2, 2}, {1, 1, 0, 1}, {48, 48}},
    };
    for (const Case& c : cases) {
        auto m = Material::Create(c.name, c.color, ShaderKind::Unlit);
        if (c.kind != Opaque) SetMode(*m, 1);
        if (c.kind == SeeThrough) m->EnableKeyword("_SEETHROUGH_ON");  // no window is open
        if (!c.skinned) {
            Quad(m, c.at, 2);
            continue;
        }
        auto mesh = PrimitiveMesh::Quad(2);
        mesh->bindposes = {Matrix4x4(1.0f)};
        GameObject* bone = CreateGameObject("Bone");
        bone->transform()->SetPosition(c.at);
        auto* skin = CreateGameObject("Skin")->AddComponent<SkinnedMeshRenderer>();
        skin->SetSharedMesh(mesh);
        skin->SetBones({bone->transform()});
        skin->SetSharedMaterial(m);
    }
    for (int frame = 0; frame < 2; ++frame) {
        engine->RunFrame();
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", frame " << frame);
            const glm::ivec3 want(glm::vec3(c.color.r, c.color.g, c.color.b) * 255.0f);
            EXPECT_EQ(Pixel(c.pixel.x, c.pixel.y), want);
            EXPECT_EQ(Pixel(32, 32), glm::ivec3(0, 0, 0));  // nothing at the objects' origin
        }
    }
}

// A see-through wall opens over the window's cylinder only where it stands in front of it:
// inside the window what lies behind shows whole, over the rim the wall comes back softly (each
// pixel blended by as much of the wall as the window keeps there, not a pattern of holes), and
// outside it the wall is whole and opaque; a cylinder in front of the wall, or a wall without
// the keyword, opens nothing.
TEST_F(GLRenderTest, ASeeThroughWallOpensOverTheWindowWithASoftRim) {
    Quad(Material::Create("Behind", {1, 0, 0, 1}, ShaderKind::Unlit), {0, 0, 3}, 20);
    auto wall = Material::Create("Wall", {0, 0, 1, 1}, ShaderKind::Unlit);
    wall->EnableKeyword("_SEETHROUGH_ON");
    Quad(wall, {0, 0, 1}, 20);
    const RenderSystem::Stats& stats = engine->GetOrAddSystem<RenderSystem>().stats();
    auto allBlue = [&] {
        std::vector<uint8_t> px;
        target->ReadPixels(px);
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i] != 0 || px[i + 2] != 255) return false;
        return true;
    };
    // A cylinder 1.6 m across and 1 m tall standing 2 m behind the wall's plane.
    RenderSettings::seeThroughPoint = Vector3(0, -0.5f, 2);
    RenderSettings::seeThroughRadius = 0.8f;
    RenderSettings::seeThroughHeight = 1.0f;
    engine->RunFrame();
    const SeeThroughWindow w = SeeThroughWindow::For(camera->CurrentProjection());
    ASSERT_TRUE(w.active);
    std::vector<uint8_t> px;
    target->ReadPixels(px);
    int open = 0, soft = 0, whole = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float keep = w.Keep(Vector2(x + 0.5f, y + 0.5f), 6.0f);  // the wall is 6 m away
            const uint8_t* p = &px[(static_cast<size_t>(y) * 64 + x) * 4];
            EXPECT_NEAR(p[2], 255 * keep, 6) << x << ", " << y;
            EXPECT_NEAR(p[0], 255 * (1 - keep), 6) << x << ", " << y;
            open += keep == 0;
            soft += keep > 0.1f && keep < 0.9f;
            whole += keep == 1;
        }
    EXPECT_GT(open, 20);
    EXPECT_GT(soft, 20);
    EXPECT_GT(whole, 64 * 64 / 2);
    EXPECT_GT(stats.windowDraws, 0);

    RenderSettings::seeThroughPoint = Vector3(0, -0.5f, -1);  // in front of the wall
    engine->RunFrame();
    EXPECT_TRUE(allBlue());
    EXPECT_EQ(stats.windowDraws, 0) << "a wall the window cannot touch draws as a plain one";

    wall->DisableKeyword("_SEETHROUGH_ON");
    RenderSettings::seeThroughPoint = Vector3(0, -0.5f, 2);
    engine->RunFrame();
    EXPECT_TRUE(allBlue());
    RenderSettings::Reset();
}

// A round model far away is drawn with its low-detail mesh, in both its colours, and close up
// with the full one.
TEST_F(GLRenderTest, AFarRoundModelDrawsItsLowDetailMesh) {
    ModelLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.Load("ball",
                         nlohmann::json::parse(R"({"materials": [{"color": [1, 0, 0]}, {"color": [0, 1, 0]}],
                             "parts": [{"primitive": "sphere", "segments": 24},
                                       {"primitive": "sphere", "size": [0.5, 0.5, 0.5], "position": [0, 0.6, 0],
                                        "material": 1, "segments": 24}]})"),
                         "ball.json", &err))
        << err;
    const Mesh& full = *lib.Find("ball")->mesh();
    ASSERT_TRUE(full.lowDetail);
    GameObject* ball = lib.Instantiate("ball");
    RenderSystem& rs = engine->GetOrAddSystem<RenderSystem>();
    struct Case {
        float z;
        const Mesh* drawn;
    };
    for (Case c : {Case{0.0f, &full}, Case{40.0f, full.lowDetail.get()}}) {
        ball->transform()->SetPosition({0, 0, c.z});
        engine->RunFrame();
        EXPECT_EQ(rs.stats().drawCalls, 2) << c.z;
        EXPECT_EQ(rs.stats().triangles, static_cast<int>(c.drawn->indices.size() / 3)) << c.z;
    }
}

// A run with one GL context for its whole life lets uploaded pixels go; what must be read later
// (a capture to write out, a texture told to keep them) keeps them, and by default all do.
TEST_F(GLRenderTest, UploadedPixelsGoOnlyWhenTheRunAsksAndNeverFromWhatMustKeepThem) {
    struct Restore {
        ~Restore() { Texture::SetReleaseUploadedPixels(false); }
    } restore;
    auto make = [] { return Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 200)); };
    std::shared_ptr<Texture> byDefault = make();
    ASSERT_NE(byDefault->GetGLTexture(), 0u);
    EXPECT_EQ(byDefault->pixels().size(), 16u);

    Texture::SetReleaseUploadedPixels(true);
    std::shared_ptr<Texture> drawn = make(), kept = make();
    kept->keepPixels = true;
    EXPECT_EQ(drawn->pixels().size(), 16u) << "not before the upload";
    ASSERT_NE(drawn->GetGLTexture(), 0u);
    ASSERT_NE(kept->GetGLTexture(), 0u);
    EXPECT_TRUE(drawn->pixels().empty());
    EXPECT_EQ(kept->pixels().size(), 16u);
    RenderTexture target(4, 4);
    std::shared_ptr<Texture> capture = target.ToTexture();
    ASSERT_NE(capture->GetGLTexture(), 0u);
    EXPECT_EQ(capture->pixels().size(), 4u * 4 * 4);
    EXPECT_FALSE(capture->EncodeToPNG().empty());
}

// A painted picture that is not drawn lets its GL copy go when a window asks (every few
// seconds) and is painted again, to the same picture, when it is drawn next; one whose pixels
// were taken to be written keeps its GL copy from then on.
TEST_F(GLRenderTest, AnIdlePaintedPictureLetsItsGLCopyGoAndDrawsTheSameAgain) {
    struct Restore {
        ~Restore() { Texture::SetReleaseUploadedPixels(false); }
    } restore;
    Texture::SetReleaseUploadedPixels(true);
    int paints = 0;
    std::shared_ptr<Texture> picture = Texture::Repaintable(8, 8, [&paints] {
        ++paints;
        std::vector<uint8_t> px(8 * 8 * 4, 255);
        for (size_t i = 0; i < px.size(); ++i)
            if (i % 4 != 3) px[i] = static_cast<uint8_t>(i * 37 % 251);
        return px;
    });
    picture->filterPoint = true;
    auto m = Material::Create("Picture", {1, 1, 1, 1}, ShaderKind::Unlit);
    m->SetMainTexture(picture);
    Quad(m, {0, 0, 0}, 20);
    auto frame = [&] {
        engine->RunFrame();
        std::vector<uint8_t> px;
        target->ReadPixels(px);
        return px;
    };
    const std::vector<uint8_t> first = frame();
    EXPECT_EQ(paints, 1);
    const Texture& drawn = *picture;
    EXPECT_TRUE(drawn.pixels().empty());  // as after any upload in a window

    Texture::ReleaseIdle();  // drawn in this round: kept
    EXPECT_GE(Texture::ReleaseIdle(), 8u * 8 * 4);
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(paints, 2);

    Texture::ReleaseIdle();
    Texture::ReleaseIdle();
    EXPECT_TRUE(picture->pixels().empty());  // the writable pixels: it becomes an ordinary texture
    Texture::ReleaseIdle();
    Texture::ReleaseIdle();
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(paints, 3);
}

}  // namespace
