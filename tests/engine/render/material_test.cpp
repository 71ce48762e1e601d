/*
 * Checks that a Material turns plain float properties and keywords into blend, depth and queue
 * state, and that this state decides where a renderer lands in the draw list. The mode table and
 * its apply function feed both the tests on a lone Material and the draw-list tests. The renderer
 * tests share a fixture that runs headless with its own engine: they place unit cubes, ask
 * RenderSystem for a camera's draw list and compare the order of renderers, so no pixels are read.
 * The see-through test also sets the static RenderSettings, which it must put back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

using namespace vantorel;

namespace {

// The four blend set-ups the game switches its building materials between.
struct Mode {
    const char* name;
    // Kept as floats because they go in through SetFloat; the test casts them to int to compare
    // them with the state's blend factors.
    float src, dst, zwrite;
    bool test, blend, premultiply;
    int queue;
};
// The position in the table is the mode number, and the tests rely on it: rows 2 and 3 are the
// ones expected to blend, and other tests pick Cutout as 1 and Fade as 2. Reordering the rows
// breaks them.
const Mode kModes[] = {
    {"Opaque", 1, 0, 1, false, false, false, -1},
    {"Cutout", 1, 0, 1, true, false, false, 2450},
    {"Fade", 5, 10, 0, false, true, false, 3000},
    {"Transparent", 1, 10, 0, false, false, true, 3000},
};

// Writes every property and switches each keyword either on or off, so nothing of the previous
// mode survives. Going from Fade to Opaque, for instance, must clear _ALPHABLEND_ON and turn depth
// writing back on.
void Apply(Material& m, const Mode& mode, float modeNo) {
    m.SetFloat("_Mode", modeNo);
    m.SetFloat("_SrcBlend", mode.src);
    m.SetFloat("_DstBlend", mode.dst);
    m.SetFloat("_ZWrite", mode.zwrite);
    mode.test ? m.EnableKeyword("_ALPHATEST_ON") : m.DisableKeyword("_ALPHATEST_ON");
    mode.blend ? m.EnableKeyword("_ALPHABLEND_ON") : m.DisableKeyword("_ALPHABLEND_ON");
    mode.premultiply ? m.EnableKeyword("_ALPHAPREMULTIPLY_ON") : m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m.SetRenderQueue(mode.queue);
}

TEST(Material, EachRenderModeDrivesBlendDepthAndQueue) {
    Material m("Building");
    // Go through every mode and back to opaque, as a see-through building does.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kModes[i].name);
            Apply(m, kModes[i], static_cast<float>(i));
            const MaterialState& s = m.state();
            EXPECT_EQ(static_cast<int>(s.src), static_cast<int>(kModes[i].src));
            EXPECT_EQ(static_cast<int>(s.dst), static_cast<int>(kModes[i].dst));
            EXPECT_EQ(s.zWrite, kModes[i].zwrite != 0);
            // Blending follows the factors, not the _ALPHABLEND_ON keyword: Transparent (1, 10)
            // blends although its alphaBlend flag is false.
            EXPECT_EQ(s.blending(), i >= 2);
            EXPECT_EQ(s.alphaTest, kModes[i].test);
            EXPECT_EQ(s.alphaBlend, kModes[i].blend);
            EXPECT_EQ(s.premultiply, kModes[i].premultiply);
            // A queue of -1 is not read back as -1 but as the Geometry queue; 2450 and 3000 come
            // back unchanged.
            EXPECT_EQ(m.renderQueue(), i == 0 ? RenderQueue::Geometry : kModes[i].queue);
            EXPECT_EQ(m.GetFloat("_Mode"), static_cast<float>(i));
        }
}

TEST(Material, OutOfRangeBlendFactorsFallBackToOpaque) {
    Material m;
    m.SetFloat("_SrcBlend", 42);
    m.SetFloat("_DstBlend", -3);
    EXPECT_FALSE(m.state().blending());
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::SetHeadless(true); }
    // The returned pointer does not own the renderer, which belongs to the new game object.
    // Passing the same material to several cubes makes them share it.
    MeshRenderer* Cube(const char* name, std::shared_ptr<Material> m, Vector3 pos = {0, 0, 0}) {
        GameObject* g = CreateGameObject(name);
        g->transform()->SetPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>(PrimitiveMesh::Box(Vector3(1)));
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    // Built with the fixture object, before SetUp runs, and destroyed with it, so each test starts
    // with an engine of its own.
    Engine engine;
};

TEST_F(RendererTest, ChangingOneRenderersMaterialLeavesTheOthersAlone) {
    auto shared = Material::Create("Wall", {1, 1, 1, 1});
    MeshRenderer* a = Cube("A", shared);
    MeshRenderer* b = Cube("B", shared);
    // This read has a side effect: the first call to material() puts a private copy in a's slot,
    // while sharedMaterial() hands out whatever is there without copying.
    auto mine = a->material();
    mine->SetColor({1, 0, 0, 1});
    EXPECT_NE(mine, shared);
    EXPECT_EQ(a->sharedMaterial(), mine);    // a now draws with its own copy
    EXPECT_EQ(a->material(), mine);          // and keeps the same copy on later reads
    EXPECT_EQ(b->sharedMaterial(), shared);  // b still uses the asset
    EXPECT_EQ(shared->color(), Color(1, 1, 1, 1));
    // Editing the shared asset reaches b, not a's copy.
    shared->SetColor({0, 0, 1, 1});
    EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(a->sharedMaterial()->color(), Color(1, 0, 0, 1));
    // materials() copies every slot still shared, and only those.
    auto other = Material::Create("Trim", {0, 1, 0, 1});
    b->SetSharedMaterials({shared, other});
    auto copies = b->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], shared);
    EXPECT_NE(copies[1], other);
    // Compares pointers, so a second call must return the same copies and not make new ones.
    EXPECT_EQ(b->materials(), copies);
}

TEST_F(RendererTest, DrawListPutsOpaqueThenCutoutThenTransparentBackToFront) {
    GameObject* cg = CreateGameObject("Camera");
    cg->transform()->SetPosition({0, 0, -10});
    auto* cam = cg->AddComponent<Camera>();
    auto opaque = Material::Create("Opaque", {1, 1, 1, 1});
    auto cutout = Material::Create("Cutout", {1, 1, 1, 1});
    Apply(*cutout, kModes[1], 1);
    auto fade = Material::Create("Fade", {1, 1, 1, 0.4f});
    Apply(*fade, kModes[2], 2);
    // Created nearest first, so a list left in creation order would fail. From the camera at z =
    // -10 the near glass is 8 m away and the far one 18 m, so the far one must come first.
    MeshRenderer* nearGlass = Cube("NearGlass", fade, {0, 0, -2});
    MeshRenderer* farGlass = Cube("FarGlass", fade, {0, 0, 8});
    MeshRenderer* wall = Cube("Wall", opaque, {1, 0, 3});
    MeshRenderer* fence = Cube("Fence", cutout, {-1, 0, 0});
    Cube("Behind", opaque, {0, 0, -20});  // behind the camera: culled
    MeshRenderer* hidden = Cube("OtherLayer", opaque, {0, 0, 4});
    hidden->gameObject()->layer = 13;
    // Clears bit 13 alone. The cube on that layer stands in front of the camera, so only the mask
    // can keep it out.
    cam->cullingMask = ~(1u << 13);
    std::vector<RenderSystem::DrawItem> list;
    RenderSystem::Find()->BuildDrawList(*cam, list);
    std::vector<const Renderer*> order;
    for (auto& it : list) order.push_back(it.renderer);
    EXPECT_EQ(order, (std::vector<const Renderer*>{wall, fence, farGlass, nearGlass}));
    // A fade material switched back to opaque moves into the opaque queue at once.
    Apply(*fade, kModes[0], 0);
    RenderSystem::Find()->BuildDrawList(*cam, list);
    // With fade now opaque, the fence's cutout queue (2450) is the highest left, so it comes last.
    // The material's alpha is still 0.4: the queue decides, not the colour.
    EXPECT_EQ(list.back().renderer, fence);
}

TEST_F(RendererTest, DisabledRenderersAreNotDrawn) {
    GameObject* cg = CreateGameObject("Camera");
    cg->transform()->SetPosition({0, 0, -10});
    auto* cam = cg->AddComponent<Camera>();
    MeshRenderer* r = Cube("Box", Material::Create("M", {1, 1, 1, 1}));
    std::vector<RenderSystem::DrawItem> list;
    RenderSystem::Find()->BuildDrawList(*cam, list);
    EXPECT_EQ(list.size(), 1u);
    r->SetEnabled(false);
    RenderSystem::Find()->BuildDrawList(*cam, list);
    // The list held one item before this call, so an empty one also shows that BuildDrawList
    // replaces the contents instead of appending.
    EXPECT_TRUE(list.empty());
    // Enabled again so that only the inactive game object can explain the next empty list.
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    RenderSystem::Find()->BuildDrawList(*cam, list);
    EXPECT_TRUE(list.empty());
}

}  // namespace

// Only see-through surfaces that the window can touch draw with it, after every other solid
// surface (they blend over it), back to front among themselves, and before the transparent
// queues; the others stay in the batched solid queue.
TEST_F(RendererTest, TheSeeThroughWindowDrawsTheSurfacesItTouchesAfterTheSolidOnesBackToFront) {
    GameObject* cg = CreateGameObject("Camera");
    cg->transform()->SetPosition({0, 0, -10});
    auto* cam = cg->AddComponent<Camera>();
    auto see = Material::Create("SeeThrough", {1, 1, 1, 1});
    // Four cubes share this material, yet only two are expected in the window: the choice is made
    // for each renderer by its position, not by its material.
    see->EnableKeyword("_SEETHROUGH_ON");
    auto fade = Material::Create("Fade", {1, 1, 1, 0.4f});
    Apply(*fade, kModes[2], 2);
    MeshRenderer* glass = Cube("Glass", fade, {0, 0, -3});
    MeshRenderer* nearWall = Cube("NearWall", see, {0, 0, -2});
    MeshRenderer* farWall = Cube("FarWall", see, {0.5f, 0, 0});
    // Spans x from 1.0 to 2.0, clear of the 0.6 radius around x = 0, while FarWall spans 0 to 1
    // and overlaps it.
    MeshRenderer* aside = Cube("Aside", see, {1.5f, 0, -2});  // in front, beside the window
    MeshRenderer* behind = Cube("Behind", see, {0, 0, 6});    // beyond the fight
    MeshRenderer* ground = Cube("Ground", Material::Create("Ground", {1, 1, 1, 1}), {0, -1, 0});
    RenderSettings::seeThroughPoint = Vector3(0, -0.5f, 3);
    RenderSettings::seeThroughRadius = 0.6f;
    RenderSettings::seeThroughHeight = 1.0f;
    std::vector<RenderSystem::DrawItem> list;
    RenderSystem::Find()->BuildDrawList(*cam, list);
    std::vector<const Renderer*> order;
    for (auto& it : list) {
        order.push_back(it.renderer);
        EXPECT_EQ(it.inWindow, it.renderer == nearWall || it.renderer == farWall)
            << it.renderer->gameObject()->name;
    }
    // Must stop the test on a wrong size, since the iterator range and the indexes below reach up
    // to element 5.
    ASSERT_EQ(order.size(), 6u);
    const std::vector<const Renderer*> solid(order.begin(), order.begin() + 3);
    // The order among the three solid surfaces is left open; only their place ahead of the
    // window's surfaces is fixed.
    EXPECT_TRUE(std::is_permutation(solid.begin(), solid.end(),
                                    std::vector<const Renderer*>{aside, behind, ground}.begin()));
    EXPECT_EQ(order[3], farWall);
    EXPECT_EQ(order[4], nearWall);
    EXPECT_EQ(order[5], glass);

    RenderSettings::seeThroughRadius = 0;  // no window: every see-through surface is a plain one
    RenderSystem::Find()->BuildDrawList(*cam, list);
    for (auto& it : list) EXPECT_FALSE(it.inWindow);
    // These settings are static and outlive the fixture's engine, so a window left set would carry
    // over into later tests.
    RenderSettings::Reset();
}
