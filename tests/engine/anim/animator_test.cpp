#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"

using namespace vantorel;

namespace {

// A fighter's controller in small: the flags the fighters set choose the pose.
std::shared_ptr<AnimatorController> Controller() {
    // IsIdle starts true and the other flags are left at their defaults, so a fresh animator
    // settles in Idle.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("IsIdle", AnimatorController::ParameterType::Bool, true);
    c->AddParameter("IsDead");
    c->AddParameter("IsAttack");
    c->AddParameter("Open", AnimatorController::ParameterType::Trigger);
    c->AddState("Idle", PoseClip::Idle);
    c->AddState("Run", PoseClip::Run);
    c->AddState("Attack", PoseClip::AttackThrow);
    c->AddState("Dead", PoseClip::Dead);
    c->AddState("Win", PoseClip::Win);
    // An empty source name lets a transition start from any state. The conditions of these four
    // exclude one another, so at most one target fits: with IsDead and IsIdle both true, only Dead
    // matches. A new flag has to be added to the lower-ranking rules as false to keep that so.
    c->AddTransition("", "Dead", {{"IsDead", true}}, 0.1f);
    c->AddTransition("", "Attack", {{"IsDead", false}, {"IsAttack", true}}, 0.1f);
    c->AddTransition("", "Idle", {{"IsDead", false}, {"IsAttack", false}, {"IsIdle", true}});
    c->AddTransition("", "Run", {{"IsDead", false}, {"IsAttack", false}, {"IsIdle", false}});
    c->AddTransition("Idle", "Win", {{"Open", true}}, 0.0f);
    return c;
}

// GoogleTest makes a new fixture for each test, so flags and poses never carry over. The engine
// member is built before SetUp runs, which lets SetUp create objects.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetHeadless(true);
        root = CreateGameObject("Fighter");
        // The animator is handed none of these transforms, so the hierarchy and its names are what
        // it has to find the bones by.
        Transform* hips = CreateGameObject("Hips", root->transform())->transform();
        hips->SetLocalPosition({0, 1, 0});
        Transform* spine = CreateGameObject("Spine", hips)->transform();
        Transform* r2 = CreateGameObject("Spine2", spine)->transform();
        Transform* sh = CreateGameObject("R_Shoulder", r2)->transform();
        arm = CreateGameObject("R_Arm", sh)->transform();
        anim = root->AddComponent<Animator>();
        anim->SetController(Controller());
    }
    float HipsPitch() { return anim->pose()[HumanBone::Hips].x; }
    Engine engine;
    GameObject* root = nullptr;
    Transform* arm = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ParametersChooseTheState) {
    struct Step {
        const char* param;
        bool value;
        const char* state;
    };
    const Step steps[] = {
        {"IsIdle", true, "Idle"},     {"IsIdle", false, "Run"},
        {"IsAttack", true, "Attack"}, {"IsAttack", false, "Run"},
        {"IsDead", true, "Dead"},     {"IsIdle", true, "Dead"},  // dead wins over idle
        {"IsDead", false, "Idle"},
    };
    // The steps build on each other, as flags stay set. IsIdle is false from the second step to
    // the fifth, so ending the attack returns to Run. It turns true while dead, so clearing IsDead
    // leads to Idle without setting it again.
    for (const Step& s : steps) {
        anim->SetBool(s.param, s.value);
        engine.RunFrames(2);
        EXPECT_EQ(anim->currentStateName(), s.state) << s.param << "=" << s.value;
        EXPECT_EQ(anim->GetBool(s.param), s.value);
    }
}

TEST_F(AnimatorTest, ThePoseReachesTheBonesAndCrossFades) {
    engine.RunFrames(3);
    Quaternion idleArm = arm->localRotation();
    anim->SetBool("IsDead", true);
    // One frame is 0.017 s of the 0.1 s fade into Dead, so the fade is still on. The full second
    // that follows outlasts it.
    engine.RunFrames(1);
    EXPECT_TRUE(anim->isInTransition());
    engine.RunFor(1.0);
    // Lying on the back: the hips pitched back and lowered towards the ground.
    EXPECT_NEAR(HipsPitch(), -88.0f, 0.5f);
    Transform* hips = root->transform()->Find("Hips");
    // The hips were set up at height 1.
    EXPECT_LT(hips->localPosition().y, 0.3f);
    EXPECT_GT(Quat::Angle(idleArm, arm->localRotation()), 30.0f);
    // While fading from the dead pose to idle the hips are partway up.
    anim->SetBool("IsDead", false);
    engine.RunFrames(4);  // 0.067 s of a 0.15 s fade
    EXPECT_TRUE(anim->isInTransition());
    // The fade is about 44% done, so the pitch must have left the dead pose's -88 without having
    // reached the upright end. A jump to either pose would fail one of the two bounds.
    EXPECT_LT(HipsPitch(), -10.0f);
    EXPECT_GT(HipsPitch(), -80.0f);
}

TEST_F(AnimatorTest, TriggersFireOnceAndExitTimesWaitForTheClip) {
    engine.RunFrames(1);
    anim->SetTrigger("Open");
    // Just one frame: IsIdle is still true, so the rule that leads to Idle from any state also
    // matches in Win and could end it on a later frame.
    engine.RunFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Win");
    EXPECT_FALSE(anim->GetBool("Open"));  // consumed by the transition
    // A throw with nothing else asked goes back to idle only once its 0.6 s clip has played.
    auto once = std::make_shared<AnimatorController>();
    once->AddState("Throw", PoseClip::AttackThrow);
    once->AddState("Idle", PoseClip::Idle);
    // With no conditions, only the exit time holds this transition back. It is a fraction of the
    // clip, so 1.0 means 0.6 s here: the state is still Throw at 0.5 s and Idle at 0.7 s. Read as
    // seconds, it would still be Throw at the second check.
    once->AddTransition("Throw", "Idle", {}, 0.1f, 1.0f);
    anim->SetController(once);
    engine.RunFor(0.5);
    EXPECT_EQ(anim->currentStateName(), "Throw");
    engine.RunFor(0.2);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

// The animator finds each condition's flag once; the controller may still grow under it. A
// transition added later counts from the next step, and one on a flag the animator never got
// (added to the controller after SetController) never holds, whatever value it asks for.
TEST_F(AnimatorTest, TransitionsAddedToTheControllerLaterCount) {
    auto c = Controller();
    anim->SetController(c);
    engine.RunFrames(2);
    ASSERT_EQ(anim->currentStateName(), "Idle");
    c->AddParameter("Late");
    c->AddTransition("Idle", "Dead", {{"Late", false}}, 0.0f);
    c->AddTransition("Idle", "Attack", {{"IsIdle", true}}, 0.0f);
    engine.RunFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Attack");
}

// A few flags and very many are decided alike: a transition asking one flag both ways never
// holds, and the last of 70 flags counts as the first of 3 does.
TEST_F(AnimatorTest, ManyFlagsAndContradictionsDecideAsWritten) {
    for (int flags : {3, 70}) {
        auto c = std::make_shared<AnimatorController>();
        for (int i = 0; i < flags; ++i) c->AddParameter("P" + std::to_string(i));
        c->AddState("Idle", PoseClip::Idle);
        c->AddState("Run", PoseClip::Run);
        c->AddState("Win", PoseClip::Win);
        const std::string last = "P" + std::to_string(flags - 1);
        c->AddTransition("Idle", "Win", {{"P1", true}, {"P1", false}}, 0.0f);
        c->AddTransition("Idle", "Run", {{"P0", false}, {last, true}}, 0.0f);
        anim->SetController(c);
        anim->SetBool("P1", true);
        engine.RunFrames(2);
        EXPECT_EQ(anim->currentStateName(), "Idle") << flags << " flags";
        anim->SetBool(last, true);
        engine.RunFrames(1);
        EXPECT_EQ(anim->currentStateName(), "Run") << flags << " flags";
    }
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPose) {
    // Running keeps the arm moving, so an unchanged rotation can only come from the animator being
    // off. The last check confirms that it moves again once enabled.
    anim->SetBool("IsIdle", false);
    engine.RunFrames(10);
    anim->SetEnabled(false);
    Quaternion held = arm->localRotation();
    engine.RunFrames(10);
    EXPECT_EQ(arm->localRotation(), held);
    anim->SetEnabled(true);
    engine.RunFrames(10);
    EXPECT_NE(arm->localRotation(), held);
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
    LogCapture log;
    for (int i = 0; i < 5; ++i) anim->SetBool("IsBite", true);
    EXPECT_FALSE(anim->GetBool("IsBite"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // The second name is put together at run time and lies at another address, so the hash must
    // depend on the characters and not on the pointer.
    EXPECT_EQ(Animator::StringToHash("IsIdle"), Animator::StringToHash(std::string("Is") + "Idle"));
    EXPECT_NE(Animator::StringToHash("IsIdle"), Animator::StringToHash("IsDead"));
}

TEST(PoseClips, LoopingClipsRepeatAndOneShotsHoldTheirEnd) {
    Pose a, b;
    for (int i = 0; i < static_cast<int>(PoseClip::Count); ++i) {
        auto clip = static_cast<PoseClip>(i);
        float len = PoseClips::length(clip);
        // A looping clip is compared at 0.3 and 1.3 lengths, exactly one round apart. For a
        // one-shot the first sample is replaced by the pose at its end, which must equal the pose
        // at five lengths.
        PoseClips::Sample(clip, len * 0.3f, a);
        PoseClips::Sample(clip, len * (PoseClips::loops(clip) ? 1.3f : 5.0f), b);
        if (!PoseClips::loops(clip)) PoseClips::Sample(clip, len, a);
        for (int k = 0; k < kHumanBoneCount; ++k)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(a.euler[k][c], b.euler[k][c], 1e-3f) << PoseClips::Name(clip);
        PoseClip back;
        ASSERT_TRUE(PoseClips::Parse(PoseClips::Name(clip), back));
        EXPECT_EQ(back, clip);
    }
}

}  // namespace
