// Buildings that turn see-through between the camera and the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "game/presentation/clear_viewer.h"
#include "game/presentation/standard_shader_utils.h"
#include "game/presentation/transparent_building.h"
#include "tests/engine/core/drawn_frames.h"

namespace vantorel {
namespace {

using BlendMode = StandardShaderUtils::BlendMode;

// Filled by position in the tables below, so the field order is part of every row: blend factors
// and depth write, then the three keywords, then the raw queue.
struct BlendSetUp {
    int src, dst, zWrite;
    bool alphaTest, alphaBlend, premultiply;
    int queue;
};

// EXPECT rather than ASSERT lets one wrong value leave the others still reported. All the mode
// changes fail at the same lines in here, so `what` is the only thing that tells them apart.
void ExpectSetUp(const Material& m, const BlendSetUp& s, const std::string& what) {
    EXPECT_EQ(m.GetInt("_SrcBlend"), s.src) << what;
    EXPECT_EQ(m.GetInt("_DstBlend"), s.dst) << what;
    EXPECT_EQ(m.GetInt("_ZWrite"), s.zWrite) << what;
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), s.alphaTest) << what;
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), s.alphaBlend) << what;
    EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), s.premultiply) << what;
    EXPECT_EQ(m.rawRenderQueue(), s.queue) << what;
}

const BlendSetUp kOpaque{1, 0, 1, false, false, false, -1};
// Named because it is needed twice: as the Fade row of the table and as the state that must
// survive mode 4.
const BlendSetUp kFade{5, 10, 0, false, true, false, 3000};

TEST(StandardShaderUtils, EachModeSetsItsBlendTableAndOtherModesChangeNothing) {
    struct Case {
        BlendMode mode;
        BlendSetUp expected;
    };
    const Case cases[] = {{BlendMode::Opaque, kOpaque},
                          {BlendMode::Cutout, {1, 0, 1, true, false, false, 2450}},
                          {BlendMode::Fade, kFade},
                          {BlendMode::Transparent, {1, 10, 0, false, false, true, 3000}}};
    // All 16 ordered pairs run, a mode onto itself included, so a value left over from the mode
    // before shows up. Cutout to Fade, for example, has to switch _ALPHATEST_ON off,
    // _ALPHABLEND_ON on, and move the queue from 2450 to 3000.
    for (const Case& from : cases)
        for (const Case& to : cases) {
            Material m;
            StandardShaderUtils::ChangeRenderMode(m, from.mode);
            StandardShaderUtils::ChangeRenderMode(m, to.mode);
            ExpectSetUp(m, to.expected,
                        std::to_string(static_cast<int>(from.mode)) + "->" +
                            std::to_string(static_cast<int>(to.mode)));
        }
    // Fade is the starting point because its values differ from the Opaque row; a call that fell
    // back to Opaque would be noticed.
    Material m;
    StandardShaderUtils::ChangeRenderMode(m, BlendMode::Fade);
    // Read after the change to Fade, so only the call with mode 4 can move it.
    const uint64_t version = m.version();
    StandardShaderUtils::ChangeRenderMode(m, static_cast<BlendMode>(4));
    EXPECT_EQ(m.version(), version);
    ExpectSetUp(m, kFade, "after mode 4");
}

// A building of the arena: layer 13, three material slots shared with its look, a box collider.
MeshRenderer* Building(const std::string& name, const Vector3& at, const std::shared_ptr<Material>& look) {
    GameObject* b = CreateGameObject(name);
    b->tag = "MeshCollider";
    b->layer = ClearViewer::kBuildingLayer;
    b->transform()->SetPosition(at);
    auto* r = b->AddComponent<MeshRenderer>(PrimitiveMesh::Box(Vector3(4, 6, 4)));
    // All three slots hold the same pointer, and both buildings of the fixture get it too. A
    // change made in place on `look` would therefore show on the other building, which is what the
    // tests compare against.
    r->SetSharedMaterials({look, look, look});
    // Same dimensions as the mesh, so the building is hit where it is drawn.
    b->AddComponent<MeshCollider>()->AddBox(Vector3(0.0f), Vector3(4, 6, 4));
    return r;
}

// Two buildings stand left and right of a rig that is turned but never moved, so LookAt alone
// decides which of them is in sight.
class ClearViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        look = Material::Create("Look", Color(1.0f));
        a = Building("A", Vector3(-10, 3, 10), look);
        b = Building("B", Vector3(10, 3, 10), look);
        GameObject* rig = CreateGameObject("camFollower");
        viewer = rig->AddComponent<ClearViewer>();
        e.AddSystem(std::make_unique<testing::DrawnFrames>());
    }
    void LookAt(const Vector3& p) { viewer->transform()->LookAt(p); }
    // Open to the see-through window: the surface stays opaque (no wash over the whole building).
    static bool Faded(const std::shared_ptr<Material>& m) {
        return m->state().seeThrough && m->color() == Color(1.0f) && !m->state().blending() &&
               m->state().zWrite && m->rawRenderQueue() == -1;
    }
    // Differs from Faded only in the seeThrough flag; colour, blending, depth write and queue must
    // be the same in both states.
    static bool Restored(const std::shared_ptr<Material>& m) {
        return !m->state().seeThrough && m->color() == Color(1.0f) && !m->state().blending() &&
               m->state().zWrite && m->rawRenderQueue() == -1;
    }
    // Would also be true for a renderer without materials; Building gives each one three.
    static bool AllFaded(const MeshRenderer& r) {
        for (const auto& m : r.sharedMaterials())
            if (!Faded(m)) return false;
        return true;
    }

    // Declared first, so it is constructed before the shared pointer below and destroyed after it.
    // The fixture never deletes the plain pointers.
    Engine e;
    std::shared_ptr<Material> look;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    ClearViewer* viewer = nullptr;
};

TEST_F(ClearViewerTest, MovingTheSightFromOneBuildingToAnotherFadesTheNewOneAndRestoresTheOldInOneStep) {
    LookAt(Vector3(-10, 3, 10));
    e.RunFrames(2);
    ASSERT_NE(a->sharedMaterial(), look);  // A draws with its own copy now
    EXPECT_TRUE(Faded(a->sharedMaterial()));
    EXPECT_EQ(viewer->OldMat, a->sharedMaterial());
    EXPECT_TRUE(AllFaded(*a));             // every slot of A opens, not only its body
    EXPECT_EQ(b->sharedMaterial(), look);  // B and the shared look are untouched
    EXPECT_TRUE(Restored(look));

    LookAt(Vector3(10, 3, 10));
    // Called by hand with no frame in between, so fading B and restoring A both have to happen
    // within this single call.
    viewer->FixedUpdate();  // one physics step
    EXPECT_TRUE(Faded(b->sharedMaterial()));
    // Checks the state, not the pointer: the test leaves open whether A keeps its own copy or gets
    // `look` back.
    EXPECT_TRUE(Restored(a->sharedMaterial()));
    EXPECT_EQ(viewer->OldMat, b->sharedMaterial());
    EXPECT_EQ(viewer->CurrentMat, b->sharedMaterial());
    EXPECT_TRUE(AllFaded(*b));
    for (const auto& m : a->sharedMaterials()) EXPECT_TRUE(Restored(m));
    EXPECT_TRUE(Restored(look));

    // Both buildings stand at z = 10, so a point at z = -20 turns the rig away from them.
    LookAt(Vector3(0, 3, -20));  // nothing ahead
    viewer->FixedUpdate();
    EXPECT_TRUE(Restored(b->sharedMaterial()));
    EXPECT_EQ(viewer->OldMat, nullptr);
}

// A building whose surfaces all open already (the arenas' do) is left as it is: no copies of its
// materials, and looking away does not shut it.
TEST_F(ClearViewerTest, ABuildingThatAlreadyOpensIsLeftAsItIs) {
    // Done before the first frame and on the shared material, so every slot of both buildings is
    // already open when the viewer first looks.
    ClearViewer::SetMaterialTransparent(*look);
    LookAt(Vector3(-10, 3, 10));
    e.RunFrames(2);
    EXPECT_EQ(a->sharedMaterial(), look);
    LookAt(Vector3(0, 3, -20));
    viewer->FixedUpdate();
    // Faded also demands an opaque surface, so SetMaterialTransparent may open the window but must
    // not turn on blending or change the queue.
    EXPECT_TRUE(Faded(look));
}

TEST_F(ClearViewerTest, OnlyTheBuildingLayerCounts) {
    // A wall on the default layer right in front of the rig, A behind it.
    GameObject* wall = CreateGameObject("Wall");
    // Seen from the origin, the line to (-10, 3, 10) passes (-5, 1.5, 5) halfway, which is inside
    // this wall's collider.
    wall->transform()->SetPosition(Vector3(-5, 3, 5));
    wall->AddComponent<MeshRenderer>(PrimitiveMesh::Box(Vector3(1.0f)))
        ->SetSharedMaterial(Material::Create("W", Color(1.0f)));
    wall->AddComponent<MeshCollider>()->AddBox(Vector3(0.0f), Vector3(2, 6, 2));
    // A trigger volume on layer 13 in front of it too: volumes are never a building's body.
    GameObject* volume = CreateGameObject("Volume");
    volume->layer = ClearViewer::kBuildingLayer;
    volume->transform()->SetPosition(Vector3(-3, 3, 3));
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2.0f);
    LookAt(Vector3(-10, 3, 10));
    e.RunFrames(2);
    EXPECT_TRUE(Faded(a->sharedMaterial()));
    EXPECT_EQ(wall->GetComponent<MeshRenderer>()->sharedMaterial()->name, "W");
}

// A building with its trigger volume on the ground behind it.
class TransparentBuildingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Three different materials, so a restore that put one back into the wrong slot would fail
        // Normal.
        for (int i = 0; i < 3; ++i) defaults[i] = Material::Create("Slot" + std::to_string(i), Color(1.0f));
        see = Material::Create("SeeThrough", Color(1, 1, 1, 0.4f));
        GameObject* b = CreateGameObject("Building");
        b->layer = ClearViewer::kBuildingLayer;
        renderer = b->AddComponent<MeshRenderer>(PrimitiveMesh::Box(Vector3(4, 6, 4)));
        renderer->SetSharedMaterials({defaults[0], defaults[1], defaults[2]});
        GameObject* v = CreateGameObject("Building_SeeThrough");
        v->transform()->SetPosition(Vector3(0, 2, 0));
        auto* box = v->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // Around (0, 2, 0) this spans -3 to 3 in x and z and 0 to 4 in y: a body at (1, 0, 0) is
        // inside, one at (20, 0, 0) is outside.
        box->size = Vector3(6, 4, 6);
        // The renderer already has its default materials when it is handed over here; Normal later
        // expects those same three pointers back.
        v->AddComponent<TransparentBuilding>()->listRenderer = {RendererTransparent::Of(*renderer, see)};
    }
    CharacterController* Body(const std::string& tag, const Vector3& at) {
        GameObject* go = CreateGameObject(tag);
        go->tag = tag;
        go->transform()->SetPosition(at);
        auto* cc = go->AddComponent<CharacterController>();
        // Lifts the body's centre to y = 1 when it stands at y = 0, within the volume's height.
        cc->center = Vector3(0, 1, 0);
        return cc;
    }
    bool SeeThrough() const {
        const auto& m = renderer->sharedMaterials();
        return m[0] == see && m[1] == see && m[2] == see;
    }
    // Not simply the opposite of SeeThrough: if only some slots were switched, both would be false
    // and either check would fail.
    bool Normal() const {
        const auto& m = renderer->sharedMaterials();
        return m[0] == defaults[0] && m[1] == defaults[1] && m[2] == defaults[2];
    }

    Engine e;
    std::shared_ptr<Material> defaults[3];
    std::shared_ptr<Material> see;
    MeshRenderer* renderer = nullptr;
};

TEST_F(TransparentBuildingTest, PlayerInsideTheVolumeSeesThroughAndLeavingRestores) {
    CharacterController* player = Body("Player", Vector3(20, 0, 0));
    e.RunFrames(2);
    // Shows that the volume leaves the building alone until someone enters.
    EXPECT_TRUE(Normal());
    player->transform()->SetPosition(Vector3(1, 0, 0));
    e.RunFrames(2);
    EXPECT_TRUE(SeeThrough());
    player->transform()->SetPosition(Vector3(20, 0, 0));
    e.RunFrames(2);
    EXPECT_TRUE(Normal());
}

TEST_F(TransparentBuildingTest, OtherFightersChangeNothing) {
    // Both bodies stand inside the volume, so the tag is what has to keep the building normal.
    Body("Leader", Vector3(1, 0, 0));
    Body("Untagged", Vector3(-1, 0, 0));
    e.RunFrames(3);
    EXPECT_TRUE(Normal());
}

TEST_F(TransparentBuildingTest, WithTwoPlayerCollidersInsideTheFirstToLeaveRestores) {
    CharacterController* first = Body("Player", Vector3(1, 0, 0));
    Body("Player", Vector3(-1, 0, 1));
    e.RunFrames(2);
    // Without this the last check could pass on a building that had never changed.
    ASSERT_TRUE(SeeThrough());
    // The second player stays inside at (-1, 0, 1), and the building is still expected back to
    // normal. Counting the players inside would change this behaviour and fail the test.
    first->transform()->SetPosition(Vector3(20, 0, 0));
    e.RunFrames(2);
    EXPECT_TRUE(Normal());
}

}  // namespace
}  // namespace vantorel
