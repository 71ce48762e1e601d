// The zombie on virtual time: its route, the alert, chase and bite with their speeds, the touch
// that hurts the player, death and rebirth from the day's pool, and the boss day.
#include "game/opponents/corona.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "game/combat/damage_entity.h"
#include "game/combat/match_context.h"
#include "game/match/name_tags.h"
#include "game/presentation/character_model.h"
#include "game/presentation/indicator.h"
#include "tests/game/opponents/zombie_fixture.h"

namespace vantorel {
namespace {

using testing::ZombieFixture;

// Puts zombies through a day on virtual time and reads back their state, agent speed, model and
// hit points. A test starts the day with a number of zombies on the field, a number waiting in the
// pool and, for the boss, a level; it then places the player or deals damage and steps the game so
// that the driver reacts. Nothing changes until such a step, so the order is always to set up,
// step and then check. The helpers read an animator flag, false if there is no model or animator,
// and work out the base chase speed that the speed checks build on.
class CoronaTest : public ZombieFixture {
  protected:
    static bool Param(const Corona& z, const char* name) {
        const Animator* a = z.characterModel ? z.characterModel->TempAnimator.get() : nullptr;
        return a && a->GetBool(name);
    }
    // The chase speed the day gives a zombie of this size: moveSpeed / 3.4 × (Huge + 0.5) × the
    // day's multiplier (+ 0.3 for a dog).
    float V(const Corona& z) { return gm().moveSpeed / 3.4f * (z.Huge + 0.5f); }
};

TEST_F(CoronaTest, AZombieShamblesAlongItsRouteAndWrapsRoundIt) {
    StartDay(1, 0);
    Corona& z = *Zombies()[0];
    ASSERT_GE(z.listIDNodeMove.size(), 2u);
    RunFor(3.0f);
    EXPECT_EQ(z.ani, Ani_State::Walk);
    EXPECT_TRUE(Param(z, "IsWalk"));
    EXPECT_FLOAT_EQ(AgentSpeed(z), Corona::kWalkSpeed);
    EXPECT_FLOAT_EQ(z.thisAgent->acceleration, Corona::kWalkAccel);

    // Brought within 6 of its route point, it heads for the next one; past the last, the first.
    const size_t last = z.listIDNodeMove.size() - 1;
    // Runs one past the last index to see the wrap: with three points, k = 1 and 2 expect those
    // points and k = 3 expects point 0.
    for (size_t k = 1; k <= z.listIDNodeMove.size(); ++k) {
        SCOPED_TRACE(k);
        // The target is read anew in each round, since the step before has already moved it on to
        // the next point.
        z.thisAgent->Warp(z.pos_TargetMove + Vector3(1, 0, 0));
        Step();
        EXPECT_EQ(z.idNodeMove, static_cast<int>(k > last ? 0 : k));
        const Transform* point =
            nodes()->nodes_MoveAI[static_cast<size_t>(z.listIDNodeMove[k > last ? 0 : k])];
        EXPECT_EQ(z.pos_TargetMove, point->position());
        EXPECT_EQ(z.thisAgent->destination().x, point->position().x);
    }
    EXPECT_EQ(z.ani, Ani_State::Walk);
}

TEST_F(CoronaTest, DistanceAndTheFirstKillDecideWalkChaseAndBiteAndTheirSpeeds) {
    struct Case {
        const char* what;
        float distance;
        int playerExp;
        bool lastFifteen;
        Ani_State ani;
        float speed;
    };
    // With 21 zombies left the driver does not raise the last-fifteen flag by itself, so the cases
    // can set it.
    StartDay(1, 20);
    player()->isInvincible = true;
    Corona& z = *Zombies()[0];
    const float m = DayRecord().multi_Speed;
    // The base speed without the day's multiplier, which the cases apply themselves.
    const float v = V(z);
    // The bite's 0.2 is added before the last-fifteen factor, and the walk is not scaled at all.
    // With v = 2 and m = 1 the chase is 2 and the bite 2.2; in the last fifteen they become 2.5
    // and 2.2 × 1.45 = 3.19.
    const Case cases[] = {
        {"far, nothing scored", 30, 0, false, Ani_State::Walk, Corona::kWalkSpeed},
        {"inside 15", 12, 0, false, Ani_State::Run, v * m},
        {"far, but the player has scored", 30, 1, false, Ani_State::Run, v * m},
        {"inside 2.5", 2, 0, false, Ani_State::Attack_Zombie, v * m + 0.2f},
        {"chase, last fifteen", 12, 0, true, Ani_State::Run, v * m * 1.25f},
        {"bite, last fifteen", 2, 0, true, Ani_State::Attack_Zombie, (v * m + 0.2f) * 1.45f},
        {"walk, last fifteen", 30, 0, true, Ani_State::Walk, Corona::kWalkSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormZombieCity::is15Enemy = c.lastFifteen;
        player()->kill_Exp = c.playerExp;
        PlayerNear(z, c.distance);
        Step();
        EXPECT_EQ(z.ani, c.ani);
        EXPECT_NEAR(AgentSpeed(z), c.speed, 1e-4f);
        EXPECT_TRUE(z.thisAgent->enabled());
        EXPECT_EQ(Param(z, "IsWalk"), c.ani == Ani_State::Walk);
        if (c.ani == Ani_State::Run) {
            EXPECT_EQ(z.thisAgent->destination().x, player()->transform()->position().x);
        }
        // Back out of everything between cases.
        StandPlayerAside();
        // A score makes the zombie chase at any distance, so it must be cleared before the step
        // below, or the zombie would not return to its walk.
        player()->kill_Exp = 0;
        Step();
    }
}

TEST_F(CoronaTest, ADogChasesFasterAndTheBiteEndsAfterARealSecond) {
    StartDay(1, 20);
    Corona& z = *Zombies()[0];
    z.zombieType = ZombieType::Dog;
    const float m = DayRecord().multi_Speed;
    PlayerNear(z, 10);
    Step();
    // The dog's 0.3 raises the multiplier, not the speed: with a base of 2 and m = 1 it runs at 2
    // × 1.3 = 2.6, and its bite below at 2.8.
    EXPECT_NEAR(AgentSpeed(z), V(z) * (m + 0.3f), 1e-4f);
    EXPECT_NEAR(z.thisAgent->acceleration, z.followingAccel * (m + 0.3f), 1e-4f);

    PlayerNear(z, 1.5f);
    player()->isInvincible = true;
    Step();
    ASSERT_EQ(z.ani, Ani_State::Attack_Zombie);
    EXPECT_EQ(z.charState, Char_State::Attack);
    EXPECT_TRUE(Param(z, "IsBite"));
    EXPECT_NEAR(AgentSpeed(z), V(z) * (m + 0.3f) + 0.2f, 1e-4f);
    // The pause does not hold the bite.
    RunPaused(0.9f);
    EXPECT_TRUE(Param(z, "IsBite"));
    // Brings the paused time to 1.1 s, past the one second the bite lasts.
    RunPaused(0.2f);
    EXPECT_FALSE(Param(z, "IsBite"));
}

TEST_F(CoronaTest, ATouchCostsThePlayerAShieldFirstThenAHitPoint) {
    // Must be set before StartDay, because the day reads the upgrade from the save it starts with.
    prepareDay = [](GameSave& s) { s.updateProperty[static_cast<size_t>(Property::ShieldTime)] = 1; };
    StartDay(1, 0);
    ASSERT_FLOAT_EQ(MatchContext::upgradeValue(Property::ShieldTime), 1.0f) << "one shield charge";
    Corona& z = *Zombies()[0];
    PlayerController& p = *player();
    p.Hp = p.HpMax = 3;
    // Steps once with the player away so that the contact ends; only a new contact hurts, and
    // moving straight back would not count as one.
    auto touch = [&] {
        StandPlayerAside();
        Step();
        PlayerNear(z, 0);
        Step();
    };
    touch();
    EXPECT_EQ(p.Hp, 3) << "the shield takes the first touch";
    EXPECT_EQ(p.amountOpen_Shield, 1);
    EXPECT_TRUE(p.isInvincible);
    // Comes within the second the shield lasts, so it costs neither a charge nor a hit point.
    touch();
    EXPECT_EQ(p.Hp, 3) << "the shield holds for a second";
    RunFor(1.1f);
    EXPECT_FALSE(p.isInvincible);
    EXPECT_EQ(p.Hp, 3) << "standing in touch does not hurt again";
    touch();
    EXPECT_EQ(p.Hp, 2);
    touch();
    EXPECT_EQ(p.Hp, 1);

    // A dead zombie on the player hurts nobody.
    Kill(z);
    // Lets the driver handle the death before the player touches the body.
    Step();
    ASSERT_EQ(z.ani, Ani_State::Dead);
    touch();
    EXPECT_EQ(p.Hp, 1);
}

TEST_F(CoronaTest, AZombieNeverThrows) {
    StartDay(2, 0);
    player()->isInvincible = true;
    // Gives each zombie a weapon index, so that the lack of one cannot be why nothing is thrown.
    for (Corona* z : Zombies()) z->idGun = 0;
    // Holds the player for 4 s at 4 units, inside the chase distance of 15 but outside the bite's
    // 2.5.
    for (int k = 0; k < 200; ++k) {
        PlayerNear(*Zombies()[0], 4.0f);
        RunFor(0.02f);
    }
    // The list also holds weapons not in flight and those the player threw, so only active ones
    // from another attacker count.
    for (const Ref<DamageEntity>& w : gui->listAllWeapon)
        EXPECT_FALSE(w && w->gameObject()->activeSelf() && w->attacker.get() != player());
    for (Corona* z : Zombies()) EXPECT_FALSE(z->isWeaponModelShown()) << "nothing in its hands";
}

TEST_F(CoronaTest, AKilledZombieComesBackFromThePoolAfterTwoRealSecondsEvenInAPause) {
    StartDay(2, 1);
    Corona& hat = *Zombies()[0];
    Corona& plain = *Zombies()[1];
    hat.zombieType = ZombieType::Zombie_Hat;
    // Two hit points let the first hit take the hat and the second kill.
    hat.Hp = hat.HpMax = 2;
    hat.obj_Hat->SetActive(true);
    hat.ReceiveDamage(player(), 1);
    EXPECT_FALSE(hat.obj_Hat->activeSelf()) << "the first hit takes the hat";
    hat.ReceiveDamage(player(), 1);
    ASSERT_EQ(hat.Hp, 0);
    Step();
    ASSERT_EQ(hat.ani, Ani_State::Dead);
    EXPECT_FALSE(hat.thisAgent->enabled());
    EXPECT_TRUE(hat.obj_Die->activeSelf());
    EXPECT_FALSE(hat.characterModel->gameObject()->activeSelf());

    // Time passes only in the pause here, so a delay counted in game time would never end.
    RunPaused(1.9f);
    EXPECT_EQ(hat.Hp, 0) << "two seconds, not less";
    PlayerNear(plain, 30);  // the rebirth node is 20 to 50 units from the player
    RunPaused(0.2f);
    EXPECT_EQ(hat.Hp, 2);
    EXPECT_TRUE(hat.obj_Hat->activeSelf());
    EXPECT_EQ(hat.zombieType, ZombieType::Zombie_Hat);
    EXPECT_EQ(gm().amountAIWait, 0);
    EXPECT_EQ(hat.idTopPlayer, 0);
    EXPECT_EQ(hat.isRebornCount, 1);
    EXPECT_FALSE(hat.isCanReborn);
    EXPECT_EQ(hat.ani, Ani_State::OutGame_Idle);
    EXPECT_TRUE(hat.thisObstacle->enabled());
    ASSERT_TRUE(hat.tran_Reborn);
    EXPECT_EQ(hat.transform()->position(), hat.tran_Reborn->position());
    const float away = glm::length(hat.transform()->position() - player()->transform()->position());
    EXPECT_GE(away, 20.0f);
    EXPECT_LE(away, 50.0f);
    EXPECT_FALSE(hat.obj_Die->activeSelf());
    EXPECT_TRUE(hat.characterModel->gameObject()->activeSelf());
    Step();
    EXPECT_NE(hat.ani, Ani_State::OutGame_Idle) << "the driver moves it on at once";

    // The pool is empty now: the next dead zombie is out for the day.
    Kill(plain);
    // With nobody waiting, the same two seconds end with the zombie switched off instead of
    // reborn.
    RunFor(2.1f);
    EXPECT_FALSE(plain.gameObject()->activeSelf());
    EXPECT_EQ(plain.isRebornCount, 0);
}

TEST_F(CoronaTest, TheBossComesOnceOnTheLastDayOfACycleWhenFewAreLeft) {
    struct Case {
        int level;
        int waiting;
        bool boss;
        // The boss's hit points grow by 3 with each cycle of five levels: 12 at level 4, 15 at 9,
        // 18 at 14. An ordinary zombie comes back with 1.
        int hp;
    };
    // maxEnemyExist is 3 (2 zombies): the boss comes once alive + waiting < 13, counted when
    // the dead zombie has taken its place from the pool (1 alive + waiting − 1).
    const Case cases[] = {{4, 5, true, 12}, {9, 5, true, 15},  {14, 5, true, 18},
                          {3, 5, false, 1}, {4, 12, true, 12}, {4, 13, false, 1}};
    // The limit lies between the two long pools: with 12 waiting the count is 1 + 11 = 12 and the
    // boss comes; with 13 it is 1 + 12 = 13 and it does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.waiting);
        // The boss flag is static and outlives a day, so without this reset the boss of one case
        // would keep the next from getting its own.
        ResetDayFlags();
        StartDay(2, c.waiting, c.level);
        Corona& first = *Zombies()[0];
        Corona& second = *Zombies()[1];
        Kill(first);
        RunFor(2.1f);
        ASSERT_GT(first.Hp, 0);
        EXPECT_EQ(first.isBoss, c.boss);
        EXPECT_EQ(FormZombieCity::haveBoss, c.boss);
        EXPECT_EQ(first.Hp, c.hp);
        if (!c.boss) {
            EXPECT_EQ(first.zombieType, ZombieType::Zombie);
            EXPECT_NE(first.indicator.get(), gui->listIndicator[16].get());
            continue;
        }
        EXPECT_EQ(first.zombieType, ZombieType::Boss);
        EXPECT_EQ(first.HpMax, c.hp);
        EXPECT_EQ(first.namePlayer, "Boss");
        // The number is the pool after the boss has taken its place: with 5 waiting at the start
        // the name is Leader_4_Boss.
        EXPECT_EQ(first.gameObject()->name, "Leader_" + std::to_string(gm().amountAIWait) + "_Boss");
        EXPECT_EQ(first.level, 6);
        EXPECT_EQ(first.kill_Exp, gm().amountKill_NextAbility[1]);
        EXPECT_EQ(first.point_gold, gm().amountKill_NextAbility[1]);
        EXPECT_GT(first.Huge, second.Huge);
        ASSERT_TRUE(first.indicator);
        EXPECT_EQ(first.indicator.get(), gui->listIndicator[16].get());
        EXPECT_EQ(first.indicator->data.get(), &first);

        // Only one boss a day, and a fallen boss stays down though zombies wait.
        Kill(second);
        // The count is still far below 13 here, so it is the boss already met that keeps this one
        // ordinary.
        RunFor(2.1f);
        EXPECT_GT(second.Hp, 0);
        EXPECT_FALSE(second.isBoss);
        // Read after the second zombie has taken its place, so that any change from here on could
        // only come from the boss's death.
        const int waiting = gm().amountAIWait;
        ASSERT_GT(waiting, 0);
        Kill(first);
        RunFor(2.1f);
        EXPECT_FALSE(first.gameObject()->activeSelf());
        EXPECT_EQ(gm().amountAIWait, waiting);
    }
}

// A hat zombie that comes back as the boss trades its hat for the boss's: one hat on its head.
TEST_F(CoronaTest, AHatZombieRebornAsTheBossWearsTheBossHatOnly) {
    StartDay(2, 5, 4);
    Corona& hat = *Zombies()[0];
    hat.zombieType = ZombieType::Zombie_Hat;
    hat.Hp = hat.HpMax = 2;
    hat.obj_Hat->SetActive(true);
    Kill(hat);
    RunFor(2.1f);
    ASSERT_TRUE(hat.isBoss);
    // A hat zombie's rebirth normally puts its hat back on, so becoming the boss has to override
    // that.
    EXPECT_FALSE(hat.obj_Hat->activeSelf()) << "the mini-boss hat stays off";
    // The boss's hat sits in the model's head slot, apart from obj_Hat, so the two could show at
    // once.
    const SkinModel& head = hat.characterModel->slot(CharSkin_Skeleton::Head);
    ASSERT_TRUE(head.obj_3D);
    EXPECT_TRUE(head.obj_3D->gameObject()->activeSelf()) << "the boss hat is on";
    EXPECT_EQ(hat.Hp, 12);
}

TEST_F(CoronaTest, AStateWithoutEntryActionsOnlyLogs) {
    StartDay(1, 0);
    Corona& z = *Zombies()[0];
    // Capturing starts after the day is set up, so the single line expected below can only come
    // from the reload.
    LogCapture log;
    z.ani = Ani_State::Free_Run;
    // Called directly, without a step, so that the driver cannot replace the state before it is
    // handled.
    z.ReloadAnimation();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "Lỗi animationState ZombieFree_Run");
    // The unknown state leaves the look as it was: the body still shows and the death object stays
    // off.
    EXPECT_TRUE(z.characterModel->gameObject()->activeSelf());
    EXPECT_FALSE(z.obj_Die->activeSelf());
}

}  // namespace
}  // namespace vantorel
