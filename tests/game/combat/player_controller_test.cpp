/*
 * Drives the player's fighter through whole frames of the headless arena and checks what follows:
 * when throws leave, how speed, range and size follow the match settings, how death and revival
 * play out, and how pointer, keys and stick steer. Input is queued by Touch, Lift or pushed events
 * and answered as frames run. Run samples the ThrowLog after each frame, whereas RunFrames and a
 * plain RunUntil leave it alone, so a throw time is accurate only where the log is sampled every
 * frame.
 */
#include "game/combat/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/damage_entity.h"
#include "game/match/all_nodes.h"
#include "tests/game/combat/combat_fixture.h"

namespace vantorel {
namespace {

using testing::CombatFixture;
using testing::TestBot;

// Half of the 540 x 960 screen that the fixture sets.
const Vector2 kMiddle(270, 480);

// Counts the throws: each time a thrown copy is switched on.
class ThrowLog {
  public:
    explicit ThrowLog(GUIManager* gui) : gui_(gui) {}
    // Samples the pool; call once a frame. Returns the launches seen in this frame.
    int Sample() {
        int fresh = 0;
        // The pool can grow between samples. New slots start as "off", so a copy that is added
        // already flying counts as a launch.
        seen_.resize(gui_->listAllWeapon.size(), false);
        for (size_t i = 0; i < gui_->listAllWeapon.size(); ++i) {
            const bool on = gui_->listAllWeapon[i] && gui_->listAllWeapon[i]->gameObject()->activeSelf();
            if (on && !seen_[i]) {
                ++fresh;
                times.push_back(Time::time());
            }
            // Only a change from off to on counts: a copy in flight over many frames is one throw,
            // and a reused copy counts again once a sample has seen it off.
            seen_[i] = on;
        }
        return fresh;
    }
    std::vector<float> times;

  private:
    GUIManager* gui_;
    std::vector<bool> seen_;
};

// Records the player's position at the end of every physics step.
class StepProbe : public Component {
  public:
    // A Ref, so the probe stops recording if the player is destroyed.
    Ref<PlayerController> player;
    std::vector<Vector3> positions;
    void FixedUpdate() override {
        if (player) positions.push_back(player->transform()->position());
    }
    int executionOrder() const override { return 100; }  // after the player
};

// The arena plus a throw log and short forms for the pointer. Restart calls the virtual SetUp, so
// every case of a table also begins with an empty log.
class PlayerControllerTest : public CombatFixture {
  protected:
    // Runs `seconds` of frames, logging throws.
    void Run(float seconds) {
        const float end = Time::time() + seconds;
        while (Time::time() < end) {
            engine().RunFrame();
            log.Sample();
        }
    }
    // Runs until the attack routine starts; the game time then.
    float UntilAttackStarts(PlayerController* p) {
        // Gives up after 2 s and returns the time all the same, so the caller's own checks must
        // show that an attack began. The log is not sampled here; a throw made during this wait
        // would be recorded late.
        RunUntil([&] { return p->isPlayingAttackAnim; }, 2);
        return Time::time();
    }
    void Touch() { input().PushPointerDown(kMiddle); }
    void Lift() { input().PushPointerUp(kMiddle); }

    // Holds no screen manager until SetUp replaces it; Sample must not be called before that.
    ThrowLog log{nullptr};
    void SetUp() override {
        // The base must run first, because it creates the `gui` that the log reads.
        CombatFixture::SetUp();
        log = ThrowLog(gui);
    }
};

TEST_F(PlayerControllerTest, LiftingTheFingerNextToAnEnemyThrowsAfterPointTwoThreeSeconds) {
    PlayerController* p = Player();
    Bot({0, 0, 3});
    Touch();
    // The bot is already in reach, yet a held touch keeps the fighter running and no attack
    // starts.
    engine().RunFrames(3);
    EXPECT_EQ(p->ani, Ani_State::Run);
    EXPECT_FALSE(p->isPlayingAttackAnim);
    Lift();
    const float start = UntilAttackStarts(p);
    EXPECT_EQ(p->ani, Ani_State::Attack);
    Run(0.5f);
    ASSERT_EQ(log.times.size(), 1u);
    // The log sees a launch at the end of a frame, hence the tolerance of one frame.
    EXPECT_NEAR(log.times[0] - start, 0.23f, 1.0f / 60 + 1e-3f);
    // The held weapon is in flight; it comes back 0.4 s after the throw.
    EXPECT_FALSE(p->isWeaponModelShown());
    // Now 0.65 s after the attack began, just past the return at 0.23 + 0.4 = 0.63 s; the check
    // before it was at 0.5 s.
    Run(0.15f);
    EXPECT_TRUE(p->isWeaponModelShown());
}

TEST_F(PlayerControllerTest, ATouchWithinPointTwoThreeSecondsCancelsTheThrow) {
    PlayerController* p = Player();
    Bot({0, 0, 3});
    UntilAttackStarts(p);
    // Less than the 0.23 s wind-up, so the touch arrives before the weapon leaves the hand.
    Run(0.1f);
    Touch();
    // The finger stays down, so no new attack can begin, and the 0.6 s run well past the moment
    // the cancelled throw was due.
    Run(0.6f);
    EXPECT_TRUE(log.times.empty());
    EXPECT_FALSE(p->isPlayingAttackAnim);
    EXPECT_EQ(p->ani, Ani_State::Run);
}

TEST_F(PlayerControllerTest, ATouchRightAfterAThrowSkipsTheCooldown) {
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touched after the throw" : "left standing");
        Restart();
        ASSERT_TRUE(Player());
        TestBot* b = Bot({0, 0, 3});
        b->isInvincible = true;  // stays a target
        while (log.times.empty()) {
            engine().RunFrame();
            log.Sample();
        }
        // One frame of touch is enough: the fighter starts to run, which drops the rest of the
        // attack routine with its cool-down.
        if (touch) {
            Touch();
            engine().RunFrame();
            Lift();
        }
        while (log.times.size() < 2 && Time::time() < 4) {
            engine().RunFrame();
            log.Sample();
        }
        // The sums are 0.4 + 0.23 = 0.63 s when touched and 0.26 + 1 + 0.23 = 1.49 s when left
        // standing.
        ASSERT_EQ(log.times.size(), 2u);
        // Back in hand 0.4 s after the throw, thrown 0.23 s after that; standing, the routine's
        // 0.26 s and 1 s cool-down come first.
        EXPECT_NEAR(log.times[1] - log.times[0], touch ? 0.63f : 1.49f, 0.04f);
    }
}

TEST_F(PlayerControllerTest, EnergyReachesHalfAgainAsFarAndIsSpentByTheStrongThrow) {
    PlayerController* p = Player();
    const float reach = p->AttackRange();
    // Between the plain reach and the 1.5 times reach that energy gives, so only the charged
    // fighter can attack this bot.
    Bot({0, 0, reach * 1.3f});
    Run(1.0f);
    EXPECT_TRUE(log.times.empty());  // out of reach
    p->energy = 1;
    EXPECT_FLOAT_EQ(p->AttackRange(), reach * 1.5f);
    const float start = UntilAttackStarts(p);
    EXPECT_EQ(p->ani, Ani_State::Ulti);
    // Samples inside the condition, so the run stops in the very frame of the launch, and the
    // energy and ring are checked at that moment.
    RunUntil([&] { return !log.times.empty() || log.Sample() > 0; }, 1);
    ASSERT_EQ(log.times.size(), 1u);
    EXPECT_NEAR(log.times[0] - start, 0.36f, 1.0f / 60 + 1e-3f);
    EXPECT_TRUE(gui->listAllWeapon[0]->isGrowing);
    EXPECT_EQ(p->energy, 0);
    EXPECT_FLOAT_EQ(p->twn_Scale_RangeAttack_Fake->delay, 0.35f);
    EXPECT_EQ(p->twn_Scale_RangeAttack_Fake->direction(), -1);  // the enlarged ring shrinks away
}

TEST_F(PlayerControllerTest, RunSpeedFollowsSizeSkinUpgradeAndAbility) {
    PlayerController* p = Player();
    int speedSkin = -1;
    for (size_t i = 0; i < gm().listCharSkin.size(); ++i)
        if (gm().listCharSkin[i].property == Property_CharSkin::Move_Speed) speedSkin = static_cast<int>(i);
    // Without such a skin the index would still be -1, and the cast below would turn it into a
    // huge one.
    ASSERT_GE(speedSkin, 0);
    // Fixed values here and for moveSpeed keep the expected speeds independent of the catalogue's
    // numbers.
    gm().listCharSkin[static_cast<size_t>(speedSkin)].valueProperty = 20;
    gm().moveSpeed = 4;
    struct Case {
        int mode;
        Ability ability;
        int skin;
        int speedLevel;
        float huge;
        float speed;
    };
    // Each expected speed is 4 × size factor × (1 + bonuses) + 0.2. Size 0.5 goes with factor 1.0
    // and size 1.0 with 1.5, so the third row gives 4 × 1.5 × 1.41 + 0.2 = 8.66 and the last 4 ×
    // 1.45 + 0.2 = 6.0.
    for (Case c : {Case{1, Ability::None, speedSkin, 0, 0.5f, 5.0f},  // 4 × 1.0 × 1.2 + 0.2
                   Case{1, Ability::None, 0, 0, 0.5f, 4.2f},          // no bonus
                   Case{2, Ability::MoveFaster, 0, 2, 1.0f, 4 * 1.5f * 1.41f + 0.2f},
                   Case{1, Ability::MoveFaster, speedSkin, 3, 0.5f, 4 * 1.45f + 0.2f}}) {
        // Mode, ability and upgrade level live in the shared save and manager, so each row writes
        // them all before ReloadSpeed; otherwise values from the previous row would leak in.
        save().idMode = c.mode;
        gm().ability_Cur = c.ability;
        save().updateProperty[static_cast<size_t>(Property::MoveSpeed)] = c.speedLevel;
        p->idCharSkin = c.skin;
        p->Huge = c.huge;
        p->ReloadSpeed();
        EXPECT_NEAR(p->speed, c.speed, 1e-4f) << "mode " << c.mode << " skin " << c.skin;
    }
}

TEST_F(PlayerControllerTest, TheRangeRingKeepsItsSizeThroughAGrowthAndEasesToTheNewReach) {
    PlayerController* p = Player({0, 0, 0}, 6);
    p->range_CharSkin = 0.2f;
    TweenScale* ring = p->twn_Scale_RangeAttack;
    ASSERT_TRUE(ring);
    // A size other than the tween's own end values, as if the growth came while the ring was still
    // easing.
    ring->transform()->SetLocalScale(Vector3(0.9f));
    const float old = p->Huge;
    p->ScaleChar(5);
    const float H = p->Huge;
    // The ring scales with the body, so its own scale shrinks by the same ratio: if the body
    // doubled, 0.9 would become 0.45 and the ring would look unchanged.
    EXPECT_NEAR(ring->from.x, 0.9f * old / H, 1e-5f);
    // The divisor offsets part of the body's growth: it is 1 at size 0.5 and 1.15 at size 1. The
    // final 1.2 is the skin's bonus of 0.2.
    EXPECT_NEAR(ring->to.x, gm().listWeapon[6].rangeAttackUI / ((H * 2 - 1) * 0.15f + 1) * 1.2f, 1e-5f);
    EXPECT_EQ(ring->direction(), 1);
    EXPECT_NEAR(p->twn_Scale_RangeAttack_Fake->to.x, ring->to.x * 1.5f, 1e-5f);
    // The condition never holds, so this simply lets 0.5 s pass for the tween to finish.
    RunUntil([] { return false; }, 0.5f);
    EXPECT_NEAR(ring->transform()->localScale().x, ring->to.x, 1e-5f);
}

TEST_F(PlayerControllerTest, DeathEndsTheMatchAfterOneAndAHalfSecondsWithoutARevive) {
    PlayerController* p = Player();
    TestBot* killer = Bot({0, 0, 20});
    // These counts give the final rank checked below: 4 waiting + 3 alive = 7. They must be set
    // before the fatal hit.
    gm().amountAIWait = 4;
    gm().amountAIAlive = 3;
    const float died = Time::time();
    // Starts before the hit so that it catches the result message, and stays open for the check
    // after the win.
    LogCapture capture;
    p->ReceiveDamage(killer, 1);
    engine().RunFrames(2);
    EXPECT_EQ(p->ani, Ani_State::Dead);
    // Set during the 1.5 s wait after any death, even when no revival follows as here.
    EXPECT_TRUE(p->isReborning);
    EXPECT_FALSE(p->myCollider->enabled());
    EXPECT_FALSE(p->isCanMove);
    EXPECT_TRUE(p->obj_Die->activeSelf());
    EXPECT_FALSE(p->characterModel->gameObject()->activeSelf());
    RunUntil([&] { return gm().isGameEnded; }, 3);
    EXPECT_NEAR(Time::time() - died, 1.5f, 0.04f);
    EXPECT_EQ(p->topPlayerSurrvival, 7);
    EXPECT_FALSE(gm().isGameRunning);
    EXPECT_TRUE(capture.Contains("results in 0.2 s (killed by " + std::to_string(killer->idChar) + ")"));
    // A win declared afterwards asks for nothing more.
    gm().stopGameByWin();
    EXPECT_FALSE(capture.Contains("results in 0.8 s"));
}

TEST_F(PlayerControllerTest, TheReviveAbilityForgivesTheFirstDeathOnly) {
    save().idMode = 2;
    gm().ability_Cur = Ability::Revive;
    PlayerController* p = Player();
    TestBot* z = Bot({0, 0, 20});
    z->zombieType = ZombieType::Zombie;
    const float died = Time::time();
    p->ReceiveDamage(z, 1);
    // Health above zero marks the revival. The 1.5 s check below also proves that the hit took the
    // health at once, since otherwise this would return immediately.
    RunUntil([&] { return p->Hp > 0; }, 3);
    EXPECT_NEAR(Time::time() - died, 1.5f, 0.04f);
    EXPECT_EQ(p->isRebornCount, 1);
    EXPECT_TRUE(p->isCanMove);
    EXPECT_TRUE(p->myCollider->enabled());
    EXPECT_FALSE(p->isReborning);
    EXPECT_FALSE(gm().isGameEnded);
    // The revival sets the state; the animator takes it over in the next frame.
    engine().RunFrame();
    EXPECT_EQ(p->ani_Apply, Ani_State::Idle);
    EXPECT_TRUE(p->characterModel->gameObject()->activeSelf());
    // The second death is not free.
    p->ReceiveDamage(z, 1);
    RunUntil([&] { return gm().isGameEnded; }, 3);
    // Needed because RunUntil also returns when its 3 s run out.
    EXPECT_TRUE(gm().isGameEnded);
    EXPECT_EQ(p->Hp, 0);
}

TEST_F(PlayerControllerTest, ARevivedPlayerReentersAtTheStartPointFarthestFromTheLiving) {
    gm().ability_Cur = Ability::Revive;
    save().idMode = 0;
    auto* nodes = CreateGameObject("AllNodes")->AddComponent<AllNodes>();
    // Distances from the bot at (0, 0, 20) are about 22.4, 36.1 and 8, so the second point wins.
    for (Vector3 at : {Vector3(10, 0, 0), Vector3(-30, 0, 0), Vector3(0, 0, 12)}) {
        GameObject* n = CreateGameObject("Node", nodes->transform());
        n->transform()->SetPosition(at);
        nodes->nodes_StartGame.push_back(n->transform());
    }
    PlayerController* p = Player();
    // Set without rescaling: the body still has its level 0 size, so the size checked at the end
    // must come from the revival.
    p->level = 2;
    TestBot* b = Bot({0, 0, 20});
    p->ReceiveDamage(b, 1);
    RunUntil([&] { return p->Hp > 0; }, 3);
    EXPECT_EQ(p->transform()->position(), Vector3(-30, 0, 0));
    EXPECT_FLOAT_EQ(p->Huge, gm().hugeBase + 2 * gm().hugeLevelUp);  // the size of its level again
}

TEST_F(PlayerControllerTest, APlayerRevivedByVideoWhoDiesAgainEndsTheMatch) {
    save().idMode = 0;
    gm().ability_Cur = Ability::Revive;
    PlayerController* p = Player();
    // Puts the fighter in the state after a video revival, with one revival counted. The Revive
    // ability is active, yet this death must still end the match.
    p->isReborn_VideoAds = true;
    p->isRebornCount = 1;
    p->ReceiveDamage(Bot({0, 0, 20}), 1);
    RunUntil([&] { return gm().isGameEnded; }, 3);
    EXPECT_TRUE(gm().isGameEnded);
}

TEST_F(PlayerControllerTest, TheBodyStaysOnTheGroundAndOutOfABuildingItRunsInto) {
    PlayerController* p = Player();
    Wall({0, 2, 3}, {8, 4, 1});  // front face at z = 2.5
    Touch();
    float highest = 0, farthest = 0;
    for (int i = 0; i < 120; ++i) {
        engine().RunFrame();
        // The absolute value catches sinking below the ground as well as rising.
        highest = std::max(highest, std::abs(p->transform()->position().y));
        farthest = std::max(farthest, p->transform()->position().z);
    }
    EXPECT_EQ(highest, 0);
    // The centre stops one scaled body radius short of the wall's face, with 0.05 of slack.
    EXPECT_LT(farthest, 2.5f - p->controller->radius * p->Huge + 0.05f);
    EXPECT_GT(farthest, 2.0f);  // it did reach the wall
    // Lifted off the plane by anything: back on it in the next physics step.
    p->transform()->SetPosition({0, 0.7f, 0});
    RunUntil([&] { return p->transform()->position().y == 0; }, 0.05f);
    EXPECT_EQ(p->transform()->position().y, 0);
}

TEST_F(PlayerControllerTest, TheDragTurnsTheFighterFromTheNextStepOn) {
    PlayerController* p = Player();
    p->ReloadSpeed();
    Touch();
    // The press needs a frame of its own, so that the move that follows is measured from the
    // middle of the screen.
    engine().RunFrame();
    input().PushPointerMove(kMiddle + Vector2(100, 0));  // dragged right
    // Lets the turn take effect before the start position is noted; otherwise steps in the old
    // direction would spoil the measured path.
    engine().RunFrames(3);
    EXPECT_NEAR(p->tran_Rotate->forward().x, 1, 1e-4f);
    const Vector3 before = p->transform()->position();
    engine().RunFrames(30);
    const Vector3 moved = p->transform()->position() - before;
    EXPECT_GT(moved.x, 2);
    EXPECT_NEAR(moved.z, 0, 1e-3f);
    // 0.5 s at the run speed.
    EXPECT_NEAR(glm::length(moved), p->speed * 0.5f, p->speed * 0.02f + 1e-3f);
    Lift();
    engine().RunFrames(3);
    EXPECT_EQ(p->ani, Ani_State::Idle);
    const Vector3 stopped = p->transform()->position();
    engine().RunFrames(10);
    // Exact equality: the fighter must not coast after the finger is lifted.
    EXPECT_EQ(p->transform()->position(), stopped);
}

// One way to steer: a key, or the stick when the key is None. `facing` must have length 1, because
// it is compared through a dot product that should come to 1.
struct SteerCase {
    const char* name;
    KeyCode key;
    Vector2 stick;
    Vector3 facing;
};

TEST_F(PlayerControllerTest, KeysAndTheStickSteerLikeTheDragAndReleasingStopsAndThrows) {
    for (SteerCase c :
         {SteerCase{"W", KeyCode::W, {}, {0, 0, 1}}, SteerCase{"left", KeyCode::LeftArrow, {}, {-1, 0, 0}},
          SteerCase{"D", KeyCode::D, {}, {1, 0, 0}}, SteerCase{"down", KeyCode::DownArrow, {}, {0, 0, -1}},
          SteerCase{"stick", KeyCode::None, {0.7f, 0.7f}, glm::normalize(Vector3(1, 0, 1))}}) {
        SCOPED_TRACE(c.name);
        Restart();
        PlayerController* p = Player();
        // Far from the start, so the bot plays no part while steering is tested; it matters only
        // once the fighter is moved next to it.
        TestBot* b = Bot({-8, 0, -8});
        b->isInvincible = true;
        auto* probe = CreateGameObject("Probe")->AddComponent<StepProbe>();
        probe->player = p;
        engine().RunFrames(3);
        const Vector3 start = p->transform()->position();
        // The index of the first position recorded after the input, which shows that the very
        // first physics step already moves the body.
        const size_t before = probe->positions.size();
        if (c.key != KeyCode::None) {
            input().PushKey(c.key, true);
        } else {
            InputEvent e(InputEvent::Type::GamepadAxes, c.stick);
            input().Push(e);
        }
        // Read at the start of the next frame and answered by the first physics step after it.
        RunUntil([&] { return probe->positions.size() > before; }, 0.1f);
        ASSERT_GT(probe->positions.size(), before);
        EXPECT_NE(probe->positions[before], start);
        engine().RunFrames(30);
        EXPECT_NEAR(glm::dot(p->tran_Rotate->forward(), c.facing), 1, 1e-3f);
        const Vector3 went = glm::normalize(p->transform()->position() - start);
        EXPECT_GT(glm::dot(went, c.facing), 0.99f);
        EXPECT_EQ(p->ani, Ani_State::Run);
        if (c.key != KeyCode::None) {
            input().PushKey(c.key, false);
        } else {
            InputEvent e(InputEvent::Type::GamepadAxes, Vector2(0.0f));
            input().Push(e);
        }
        // Standing near the bot now: it turns and throws.
        p->transform()->SetPosition({-6, 0, -6});
        // Long enough for the 0.23 s wind-up but shorter than the 1.49 s between two standing
        // throws, so exactly one is expected.
        Run(0.6f);
        EXPECT_EQ(log.times.size(), 1u);
    }
}

TEST_F(PlayerControllerTest, APressOnTheInterfaceDoesNotSteer) {
    PlayerController* p = Player();
    GameObject* canvas = CreateUIObject("HUD");
    canvas->AddComponent<Canvas>();
    GameObject* button = CreateUIObject("Button", canvas->transform());
    button->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400}, {0.5f, 0.5f});
    button->AddComponent<Image>();
    // Gives the interface a frame to lay itself out before the press is tested against it.
    engine().RunFrame();
    input().PushPointerDown(kMiddle);  // the middle of the screen is the button
    const Vector3 start = p->transform()->position();
    engine().RunFrames(20);
    EXPECT_EQ(p->transform()->position(), start);
    EXPECT_NE(p->ani, Ani_State::Run);
    // Ends the press that began on the button, so that the next one is a new press.
    input().PushPointerUp(kMiddle);
    input().PushPointerDown({40, 40});  // off the interface
    engine().RunFrames(20);
    EXPECT_GT(glm::length(p->transform()->position() - start), 0.5f);
}

TEST_F(PlayerControllerTest, TheAnimatorFollowsTheStateOnceAFrame) {
    PlayerController* p = Player();
    Animator* a = p->characterModel->TempAnimator;
    struct Case {
        Ani_State ani;
        bool idle, dead, attack, ulti, win, dance;
    };
    // The order of the rows matters, because the animator keeps its flags between them. IsUlti,
    // set by the second row, is still true in the last, and IsDance, set by the first, stays true
    // until Idle clears it.
    for (Case c : {Case{Ani_State::Dance, true, false, false, false, false, true},
                   Case{Ani_State::Ulti, true, false, true, true, false, true},
                   Case{Ani_State::Run, false, false, false, true, false, true},
                   Case{Ani_State::Idle, true, false, false, true, false, false},
                   Case{Ani_State::Win, true, false, false, true, true, false}}) {
        SCOPED_TRACE(std::string(EnumName(c.ani)));
        p->ani = c.ani;
        p->ReloadAnimation();
        EXPECT_EQ(a->GetBool("IsIdle"), c.idle);
        EXPECT_EQ(a->GetBool("IsDead"), c.dead);
        EXPECT_EQ(a->GetBool("IsAttack"), c.attack);
        EXPECT_EQ(a->GetBool("IsUlti"), c.ulti);  // left as it was where the table says so
        EXPECT_EQ(a->GetBool("IsWin"), c.win);
        EXPECT_EQ(a->GetBool("IsDance"), c.dance);
        EXPECT_TRUE(p->characterModel->gameObject()->activeSelf());
    }
    LogCapture capture;
    // Walk has no animation for the player, so ReloadAnimation reports it in the log by name.
    p->ani = Ani_State::Walk;
    p->ReloadAnimation();
    EXPECT_TRUE(capture.Contains("Lỗi animationState Player Walk"));
}

TEST_F(PlayerControllerTest, TheScreenshotPoseStandsStillAndRestores) {
    PlayerController* p = Player();
    p->ani = Ani_State::Run;
    // Applies Run first, so that the Idle seen after StartShot is a real change.
    p->ReloadAnimation();
    p->StartShot();
    EXPECT_TRUE(p->isStopUpdate);
    EXPECT_EQ(p->ani_Apply, Ani_State::Idle);
    // This touch would normally make the fighter run; isStopUpdate keeps it in place.
    Touch();
    engine().RunFrames(10);
    EXPECT_EQ(p->transform()->position(), Vector3(0.0f));
    // The caller names the state to return to, and it is applied at once, without a frame in
    // between.
    p->EndShot(Ani_State::Run);
    EXPECT_FALSE(p->isStopUpdate);
    EXPECT_EQ(p->ani_Apply, Ani_State::Run);
}

}  // namespace
}  // namespace vantorel
