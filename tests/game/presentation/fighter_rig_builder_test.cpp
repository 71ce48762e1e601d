/*
 * Checks that a fighter's node tree is built correctly from the shipped models, and that a failed
 * build leaves nothing behind. The parameterised tests run once for each kind: fighter, zombie and
 * dog. They build a rig under a bare root, then check where the slots and parts hang, which bones
 * drive the extra meshes, and which state the animator settles in as its flags change. The last
 * test uses small made-up models to reach the two failures, a missing model and a missing bone.
 */
#include "game/presentation/fighter_rig_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/model_library.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/game/presentation/shipped_assets.h"

namespace vantorel {
namespace {

using testing::ShippedAssets;

// Looks a bone up by name among the human bones the animator knows and returns its transform, or
// null if no human bone has that name.
Transform* AnimatedBone(const FighterRig& rig, const std::string& name) {
    for (int b = 0; b < kHumanBoneCount; ++b)
        if (HumanBoneName(static_cast<HumanBone>(b)) == name)
            return rig.animator->GetBoneTransform(static_cast<HumanBone>(b));
    return nullptr;
}

class FighterRigTest : public ::testing::TestWithParam<FighterKind> {
  protected:
    void SetUp() override {
        // Chosen before any object is created or asset is used.
        Application::SetHeadless(true);
        ASSERT_TRUE(ShippedAssets::Get().loaded);
        root = CreateGameObject("Fighter");
        root->transform()->SetLocalScale(Vector3(0.5f));
    }
    const FighterRigBuilder& builder() { return *ShippedAssets::Get().assets.rigs; }
    // Steps the animator and returns the state it settled in.
    std::string Settle(Animator* a) {
        // Three steps of 0.1 s give a change of state 0.3 s to finish before the name is read.
        for (int i = 0; i < 3; ++i) a->Step(0.1f);
        return std::string(a->currentStateName());
    }
    Engine engine;
    GameObject* root = nullptr;
};

TEST_P(FighterRigTest, EverySlotHangsOnItsBoneAndEveryPartIsThere) {
    FighterRig rig = builder().Build(root->transform(), GetParam());
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig.root.get(), root);
    EXPECT_EQ(rig.tran_Rotate->parent(), root->transform());
    EXPECT_EQ(rig.model->transform()->parent(), rig.tran_Rotate.get());
    for (int i = 0; i < kCharSkinSkeletonCount; ++i) {
        const auto s = static_cast<CharSkin_Skeleton>(i);
        const FighterRigSlot& slot = rig.slot(s);
        SCOPED_TRACE(std::string(EnumName(s)));
        EXPECT_EQ(slot.skeleton, s);
        ASSERT_TRUE(slot.bone && slot.tran_Container);
        EXPECT_EQ(slot.bone->gameObject()->name, FighterRigBuilder::SlotBoneName(s));
        EXPECT_EQ(slot.tran_Container->parent(), slot.bone.get());
        // The flag and the mesh reference must agree, since either can be used to tell a mesh slot
        // from one that holds a separate object.
        EXPECT_EQ(slot.isSkinMesh, static_cast<bool>(slot.skinMesh3D));
        // A bone the animator moves (the None slot rides the model node itself).
        if (s != CharSkin_Skeleton::None) {
            // The same transform, not just the same name: a piece hung on a copy of the bone would
            // stay still while the body moves.
            EXPECT_EQ(slot.bone.get(), AnimatedBone(rig, slot.bone->gameObject()->name));
        }
    }
    EXPECT_EQ(rig.rightHandContainer->parent()->gameObject()->name, "R_Hand");
    ASSERT_TRUE(rig.mesh3D && rig.mesh3D_Die && rig.obj_Die && rig.obj_CenterIndicator && rig.obj_Crown);
    EXPECT_TRUE(rig.model->activeSelf());
    // The death model and the crown start hidden, and only the living model is shown.
    EXPECT_FALSE(rig.obj_Die->activeSelf());
    EXPECT_FALSE(rig.obj_Crown->activeSelf());
    EXPECT_EQ(rig.obj_Die->transform()->parent(), rig.tran_Rotate.get());
    ASSERT_TRUE(rig.effect_GetHit && rig.effect_LevelUp);
    EXPECT_FALSE(rig.effect_GetHit->activeSelf());
    // The range rings and the target marker belong to fighters only, and the hat only to zombies.
    // The other kinds must have empty references there, so code that handles every kind has to
    // check before use.
    const bool fighter = GetParam() == FighterKind::Fighter;
    EXPECT_EQ(static_cast<bool>(rig.rangeRing), fighter);
    EXPECT_EQ(static_cast<bool>(rig.rangeRingFake), fighter);
    EXPECT_EQ(static_cast<bool>(rig.targetAttack), fighter);
    EXPECT_EQ(static_cast<bool>(rig.obj_Hat), GetParam() == FighterKind::Zombie);
    if (rig.obj_Hat) {
        EXPECT_FALSE(rig.obj_Hat->activeSelf());
    }
}

TEST_P(FighterRigTest, BodyFollowingMeshesAreDrivenByTheBodysBones) {
    FighterRig rig = builder().Build(root->transform(), GetParam());
    ASSERT_TRUE(rig);
    // The body mesh's bones are the reference set. A mesh that follows the body must use these
    // very transforms, or it would not bend with it.
    const std::vector<Transform*> body = rig.mesh3D->bones();
    for (const FighterRigSlot& slot : rig.listSkinModel) {
        if (!slot.skinMesh3D) continue;
        SCOPED_TRACE(std::string(EnumName(slot.skeleton)));
        EXPECT_FALSE(slot.skinMesh3D->gameObject()->activeSelf());  // shown only by a mesh-type skin piece
        for (Transform* b : slot.skinMesh3D->bones()) {
            ASSERT_NE(b, nullptr);
            EXPECT_NE(std::find(body.begin(), body.end(), b), body.end()) << b->gameObject()->name;
        }
    }
    // The dog is left out of this check; the other two kinds must have both the spine and the
    // pants mesh.
    if (GetParam() != FighterKind::Dog) {
        EXPECT_TRUE(rig.slot(CharSkin_Skeleton::Spine).skinMesh3D);
        EXPECT_TRUE(rig.slot(CharSkin_Skeleton::Pants).skinMesh3D);
    }
}

TEST_P(FighterRigTest, TheAnimatorAnswersTheGamesParameters) {
    FighterRig rig = builder().Build(root->transform(), GetParam());
    ASSERT_TRUE(rig);
    // All kinds must offer the same set of parameters, even those that the steps below don't use
    // for them.
    for (const char* p : {"IsIdle", "IsDead", "IsAttack", "IsUlti", "IsWin", "IsDance", "IsWalk", "IsBite"})
        EXPECT_TRUE(rig.animator->HasParameter(Animator::StringToHash(p))) << p;
    LogCapture log;
    Animator* a = rig.animator;
    if (GetParam() == FighterKind::Fighter) {
        EXPECT_EQ(Settle(a), "Idle");
        // The flags as the fighters' animation tables set them, in order.
        struct Step {
            std::vector<std::pair<const char*, bool>> set;
            const char* state;
        };
        // Flags carry over from one row to the next, so each row sets only what changes. Ulti is
        // reached with IsAttack still on, and Dead with IsWin and IsIdle still on, so the order of
        // the rows matters.
        const Step steps[] = {
            {{{"IsIdle", false}}, "Run"},
            {{{"IsWalk", true}}, "Walk"},
            {{{"IsWalk", false}, {"IsAttack", true}, {"IsUlti", false}}, "Attack"},
            {{{"IsUlti", true}}, "Ulti"},
            {{{"IsAttack", false}, {"IsUlti", false}, {"IsIdle", true}, {"IsDance", true}}, "Dance"},
            {{{"IsDance", false}}, "Idle"},
            {{{"IsWin", true}}, "Win"},
            {{{"IsDead", true}}, "Dead"},
            {{{"IsDead", false}, {"IsWin", false}}, "Idle"},
        };
        for (const Step& s : steps) {
            for (auto [name, value] : s.set) a->SetBool(name, value);
            EXPECT_EQ(Settle(a), s.state);
        }
    } else {
        // Zombies and dogs start in Walk and run when IsWalk is cleared. No flag is taken back
        // after that, so the sequence also shows the precedence: Win is reached with IsBite still
        // on, and Dead with both still on.
        EXPECT_EQ(Settle(a), "Walk");
        a->SetBool("IsWalk", false);
        EXPECT_EQ(Settle(a), "Run");
        a->SetBool("IsBite", true);
        EXPECT_EQ(Settle(a), "Bite");
        a->SetBool("IsWin", true);
        EXPECT_EQ(Settle(a), "Win");
        a->SetBool("IsDead", true);
        EXPECT_EQ(Settle(a), "Dead");
    }
    // Covers everything since the capture began, so setting the flags by name and stepping through
    // the states must not have logged a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FighterRigTest,
                         ::testing::Values(FighterKind::Fighter, FighterKind::Zombie, FighterKind::Dog),
                         [](const auto& info) {
                             // Gives each case a readable suffix in place of an index. Names
                             // within a suite must be unique, so a new kind needs its own case
                             // here and can't share the default.
                             switch (info.param) {
                                 case FighterKind::Zombie:
                                     return std::string("Zombie");
                                 case FighterKind::Dog:
                                     return std::string("Dog");
                                 default:
                                     return std::string("Fighter");
                             }
                         });

TEST(FighterRigMissingModelTest, AMissingOrUnfitModelLeavesNothingBehind) {
    Application::SetHeadless(true);
    Engine engine;
    GameObject* root = CreateGameObject("Fighter");
    {
        // An empty library makes the build fail at the first model it asks for. The scope ends
        // this capture before the second half starts its own.
        ModelLibrary empty;
        FighterRigBuilder builder(empty);
        LogCapture log;
        EXPECT_FALSE(builder.Build(root->transform()));
        EXPECT_TRUE(log.Contains("model 'fighter' is missing"));
    }
    // Every model there, but the body lost a bone an edit renamed.
    ModelLibrary lib;
    // Taking the names from the builder keeps this library complete, so the failure can only come
    // from the bone left out below.
    for (const std::string& name : FighterRigBuilder::RequiredModels(FighterKind::Fighter)) {
        const Model* shipped = ShippedAssets::Get().assets.models.Find(name);
        ASSERT_TRUE(shipped);
        nlohmann::json j = {{"materials", {{{"name", "M"}}}}, {"parts", {{{"primitive", "box"}}}}};
        if (shipped->rigged()) {
            j["bones"] = nlohmann::json::array();
            // Copies every bone name but one: L_ForeArm is dropped, and only from the body model
            // 'fighter'. Other rigged models keep theirs, so the logged message must name the
            // body.
            for (const Model::Bone& b : shipped->bones)
                if (b.name != "L_ForeArm" || name != "fighter") j["bones"].push_back({{"name", b.name}});
        }
        ASSERT_TRUE(lib.Load(name, j, name));
    }
    FighterRigBuilder builder(lib);
    LogCapture log;
    EXPECT_FALSE(builder.Build(root->transform()));
    EXPECT_TRUE(log.Contains("model 'fighter' has no bone 'L_ForeArm'"));
    // Checked without running a frame, so nothing may hang under the root even right after the
    // failed builds.
    EXPECT_TRUE(root->transform()->children().empty());
}

}  // namespace
}  // namespace vantorel
