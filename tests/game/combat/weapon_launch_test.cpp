/*
 * Throws weapons directly at the weapon list and checks where the copies start, how far they fly,
 * what they hit and how they are switched off and used again. A typical test places a player, bots
 * or walls through the fixture, calls Throw, takes the new copy from Flying() and then steps the
 * game with RunUntil until a state shows. A copy that has finished is switched off, not destroyed,
 * so the tests go on reading its fields after the flight, and a later throw may pick up the same
 * object. Tests that loop over variants clear the scene between rounds, because leftover copies
 * would be counted with the new ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/card_particle.h"
#include "game/combat/damage_entity.h"
#include "tests/game/combat/combat_fixture.h"

namespace vantorel {
namespace {

using testing::CombatFixture;
using testing::TestBot;

constexpr int kAxe = 0;        // flies straight, reach 4.84 at the base size
constexpr int kBoomerang = 3;  // comes back

class WeaponLaunchTest : public CombatFixture {
  protected:
    // Launches at once through the weapon entry that idGun selects, so the test decides the moment
    // of the throw. idGun must be a valid index: a negative one would turn into a huge size_t.
    void Throw(CharacterBase* who, bool strong = false) {
        gm().listWeapon[static_cast<size_t>(who->idGun)].Launch(who, strong);
    }
    // The flag is set before the base SetUp, so whatever runs in there already finds it false.
    void SetUp() override {
        playerActs = false;
        CombatFixture::SetUp();
    }
    // Switching a copy off is enough: it drops out of Flying() and becomes free for the next
    // throw.
    void PutAllAway() {
        for (DamageEntity* w : Flying()) w->gameObject()->SetActive(false);
    }
};

// One expected copy, in the thrower's own axes and not in world axes, so the same numbers hold for
// whatever way it faces.
struct Leave {
    float lateral, ahead;  // launch point offset along the thrower's right and forward axes
    float dirX, dirZ;      // direction (right, forward), any length
};
// The order of copies matters: entry k is compared with the k-th copy that Flying() returns.
struct LaunchCase {
    Ability ability;
    int bullets;
    std::vector<Leave> copies;
};

// A thrower of size 1 (h = 2) facing +Z with the axe (D = 0.6): D × h = 1.2.
TEST_F(WeaponLaunchTest, EveryCopyLeavesWhereTheSpreadAndTheAbilitySay) {
    // In the spread rows the sideways part of the direction equals the lateral offset while the
    // forward part stays 1. With five bullets, the copy starting 0.4 to the left has direction
    // (-0.4, 1) and so leans about 22 degrees to the left.
    const std::vector<LaunchCase> cases = {
        {Ability::None, 1, {{0, 1.2f, 0, 1}}},
        {Ability::None, 2, {{0, 1.2f, 0, 1}, {-0.6f, 1.2f, -0.6f, 1}}},
        {Ability::None, 3, {{0, 1.2f, 0, 1}, {-0.5f, 1.2f, -0.5f, 1}, {0.5f, 1.2f, 0.5f, 1}}},
        {Ability::None,
         5,
         {{0, 1.2f, 0, 1},
          {-0.4f, 1.2f, -0.4f, 1},
          {0.4f, 1.2f, 0.4f, 1},
          {-0.8f, 1.2f, -0.8f, 1},
          {0.8f, 1.2f, 0.8f, 1}}},
        // Forward, right, backward, left.
        {Ability::DiagonalAttack,
         4,
         {{0, 1.2f, 0, 1}, {1.2f, 0, 1, 0}, {0, -1.2f, 0, -1}, {-1.2f, 0, -1, 0}}},
        {Ability::AttackBehind, 1, {{0, 1.2f, 0, 1}, {0, -0.6f, 0, -1}}},
        {Ability::CrossAttack, 1, {{0, 1.2f, 0, 1}, {0.6f, 0, 1, 0}, {-0.6f, 0, -1, 0}}},
        {Ability::TripleArrow, 1, {{0, 1.2f, 0, 1}, {0.9f, 0.72f, 1, 1}, {-0.9f, -0.72f, -1, 1}}},
        {Ability::Continuous, 2, {{0, 1.2f, 0, 1}, {-0.6f, 1.2f, -0.6f, 1}, {0, 0, 0, 1}, {0, 0, -0.6f, 1}}},
    };
    // Huge and the node's scale are both pinned to 1, since the offsets in the table are worked
    // out for that size.
    PlayerController* p = Player({2, 0, 3}, kAxe);
    p->Huge = 1;
    p->transform()->SetLocalScale(Vector3(1.0f));
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.ability)) + " x" + std::to_string(c.bullets));
        // Facing +Z, then the same turned by 90 degrees: the geometry follows the facing node.
        for (float yaw : {0.0f, 90.0f}) {
            // Copies of the previous round would otherwise still be in Flying() and spoil the
            // count below.
            PutAllAway();
            p->tran_Rotate->SetLocalEulerAngles({0, yaw, 0});
            // Read after the turn. At yaw 90 forward is +X, so a copy 1.2 ahead of the launch
            // point at x = 2 is expected at x = 3.2.
            const Vector3 f = p->tran_Rotate->forward(), r = p->tran_Rotate->right();
            gm().ability_Cur = c.ability;
            p->BulletCount = c.bullets;
            Throw(p);
            const std::vector<DamageEntity*> sent = Flying();
            // Must stop the test on a mismatch, because k also indexes c.copies below.
            ASSERT_EQ(sent.size(), c.copies.size());
            // Launch leaves its starting point in the weapon entry: the thrower's x and z at the
            // height of the right hand. The copies' offsets are measured from it.
            const Vector3 P = gm().listWeapon[kAxe].positonLaunch;
            EXPECT_FLOAT_EQ(P.x, 2);
            EXPECT_FLOAT_EQ(P.z, 3);
            EXPECT_NEAR(P.y, p->characterModel->rightHandContainer->position().y, 1e-5f);
            for (size_t k = 0; k < sent.size(); ++k) {
                SCOPED_TRACE("copy " + std::to_string(k));
                // The two dot products split the offset into its sideways and forward parts, which
                // undoes the yaw.
                const Vector3 d = sent[k]->transform()->position() - P;
                EXPECT_NEAR(glm::dot(d, r), c.copies[k].lateral, 1e-4f);
                EXPECT_NEAR(glm::dot(d, f), c.copies[k].ahead, 1e-4f);
                EXPECT_NEAR(d.y, 0, 1e-5f);
                // Table directions have any length, so the wanted one is normalised first. The dot
                // product of two unit vectors is 1 only when they agree; the tolerance lets
                // through less than one degree.
                const Vector3 want = glm::normalize(r * c.copies[k].dirX + f * c.copies[k].dirZ);
                EXPECT_NEAR(glm::dot(sent[k]->transform()->forward(), want), 1, 1e-4f);
            }
        }
    }
}

// The distance a copy flies outward is its thrower's attack reach, whatever the weapon and size.
TEST_F(WeaponLaunchTest, ACopyFliesExactlyItsThrowersReach) {
    // Varies the three inputs of the reach together: the weapon, the size level given to ScaleChar
    // and the bonus stored in range_CharSkin.
    struct Case {
        int weapon;
        int sizeLevel;
        float rangeSkin;
    };
    for (Case c : {Case{kAxe, 0, 0}, Case{1, 4, 0}, Case{6, 10, 0.2f}, Case{kBoomerang, 2, 0}}) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon));
        PutAllAway();
        PlayerController* p = Player({0, 0, 0}, c.weapon);
        p->idGun = c.weapon;
        p->range_CharSkin = c.rangeSkin;
        p->ScaleChar(c.sizeLevel);
        Throw(p);
        ASSERT_EQ(Flying().size(), 1u);
        DamageEntity* w = Flying()[0];
        // Taken before a frame has run, so it is the true starting point of the flight.
        const Vector3 start = w->transform()->position();
        float flown = 0;
        // The condition also does the measuring: each check stores the horizontal distance so far,
        // and the last value before the end stays in flown. A straight weapon ends by being
        // switched off, a returning one by turning back. The tolerance below counts speed in
        // tenths of a unit per second over a 0.02 s step, so a speed of 100 would allow 0.2 plus
        // 0.001.
        RunUntil(
            [&] {
                if (!w->gameObject()->activeSelf() || w->isComingBack) return true;
                Vector3 d = w->transform()->position() - start;
                flown = std::hypot(d.x, d.z);
                return false;
            },
            3);
        // Within one physics step of flight.
        EXPECT_NEAR(flown, p->AttackRange(), w->speed * 0.1f * 0.02f + 1e-3f);
        // The extra frame lets the destroy take effect before the next case puts its own player on
        // the same spot.
        Destroy(p->gameObject());
        engine().RunFrame();
    }
}

// The three bots stand at 1.6, 2.6 and 3.6, all inside the axe's reach of 4.84, so only the kind
// of throw decides how many are hit. Characters are numbered in the order they are made: the
// player is 0 and the bots are 1, 2 and 3.
TEST_F(WeaponLaunchTest, AStrongThrowHitsThreeInARowOnceEachANormalOneStopsAtTheFirst) {
    for (bool strong : {true, false}) {
        SCOPED_TRACE(strong ? "strong" : "normal");
        // Starts the numbering again, so the first bot has id 1 in the second round too.
        Restart();
        PlayerController* p = Player({0, 0, 0}, kAxe);
        std::vector<TestBot*> row = {Bot({0, 0, 1.6f}), Bot({0, 0, 2.6f}), Bot({0, 0, 3.6f})};
        Throw(p, strong);
        DamageEntity* w = Flying().at(0);
        EXPECT_EQ(w->isGrowing, strong);
        RunUntil([&] { return !w->gameObject()->activeSelf(); }, 3);
        if (strong) {
            for (TestBot* b : row) EXPECT_EQ(b->Hp, 0);
            // Holds the ids of those hit, in the order of the hits; an id appearing twice would
            // mean a second hit on the same body.
            EXPECT_EQ(w->list_ApplyDamage, (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(p->point_gold, 3);
            EXPECT_GT(w->transform()->localScale().x, p->Huge * 2);  // it grew on the way
        } else {
            EXPECT_EQ(row[0]->Hp, 0);
            EXPECT_EQ(row[1]->Hp, 1);
            EXPECT_EQ(row[2]->Hp, 1);
            EXPECT_EQ(w->list_ApplyDamage, std::vector<int>{1});
            EXPECT_TRUE(w->isDestroyed);
        }
        // The killer recorded on the first bot is the player, id 0, in both rounds.
        EXPECT_EQ(row[0]->idCharKillBy, 0);
    }
}

TEST_F(WeaponLaunchTest, TheHitEffectShowsBetweenWeaponAndBody) {
    PlayerController* p = Player({0, 0, 0}, kAxe);
    TestBot* b = Bot({0, 0, 2});
    Throw(p);
    DamageEntity* w = Flying().at(0);
    // Stops at the hit itself, while the effect is still waiting out its delay; running on would
    // miss the hidden state checked below.
    RunUntil([&] { return b->Hp <= 0; }, 2);
    Card_Particle* effect = b->effect_GetHit;
    ASSERT_TRUE(effect);
    EXPECT_EQ(w->effectGetHit_Case.get(), effect);
    EXPECT_FALSE(effect->gameObject()->activeSelf());  // shown 0.05 s after the hit
    // The effect's size is the sum of both bodies' sizes: two characters with Huge 0.5 give a
    // scale of 1.
    EXPECT_NEAR(effect->transform()->localScale().x, p->Huge + b->Huge, 1e-5f);
    RunUntil([&] { return effect->gameObject()->activeSelf(); }, 0.1f);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_FALSE(w->gameObject()->activeSelf());  // used up, switched off with the effect
}

TEST_F(WeaponLaunchTest, AReturningWeaponStopsAtAWallAndGoesAfterOneSecondUnlessWallBreak) {
    for (bool wallBreak : {false, true}) {
        SCOPED_TRACE(wallBreak ? "WallBreak" : "no ability");
        Restart();
        gm().ability_Cur = wallBreak ? Ability::WallBreak : Ability::None;
        PlayerController* p = Player({0, 0, 0}, kBoomerang);
        Wall({0, 1, 3}, {6, 2, 0.4f});
        Throw(p);
        DamageEntity* w = Flying().at(0);
        // Two ways out, so both rounds end quickly: stopped at the wall centred on z = 3, or
        // already behind it at 3.5.
        RunUntil([&] { return w->isStop || w->transform()->position().z > 3.5f; }, 2);
        if (wallBreak) {
            EXPECT_FALSE(w->isStop);
            EXPECT_GT(w->transform()->position().z, 3.5f);
        } else {
            ASSERT_TRUE(w->isStop);
            const Vector3 stuck = w->transform()->position();
            EXPECT_LT(stuck.z, 3);
            // RunUntil returns the seconds it ran, which here is how long the stopped weapon stays
            // visible.
            const float gone = RunUntil([&] { return !w->gameObject()->activeSelf(); }, 2);
            EXPECT_NEAR(gone, 1.0f, 0.05f);
            // Compared exactly: a stopped weapon must not drift at all during that second.
            EXPECT_EQ(w->transform()->position(), stuck);
        }
    }
}

TEST_F(WeaponLaunchTest, AReturningWeaponIsCaughtByItsThrowerAndHitsAnotherOnTheWayBack) {
    for (bool botOnTheWay : {false, true}) {
        SCOPED_TRACE(botOnTheWay ? "a bot on the way back" : "a clear way back");
        Restart();
        PlayerController* p = Player({0, 0, 0}, kBoomerang);
        Throw(p);
        DamageEntity* w = Flying().at(0);
        RunUntil([&] { return w->isComingBack; }, 2);
        // The thrower steps aside, so the way back is a new line.
        p->transform()->SetPosition({3, 0, 0});
        // No frame has run since the thrower moved, so this is still the turning point. The bot
        // stands halfway between it and the thrower: a turn at (0, 1, 4) puts the bot at (1.5,
        // 0.5, 2).
        const Vector3 turn = w->transform()->position();
        TestBot* b = botOnTheWay ? Bot((turn + Vector3(3, 0, 0)) * 0.5f) : nullptr;
        RunUntil([&] { return !w->gameObject()->activeSelf(); }, 3);
        // The thrower's own weapon does it no harm on the way back.
        EXPECT_EQ(p->Hp, 1);
        const Vector3 at = w->transform()->position();
        if (b) {
            EXPECT_EQ(b->Hp, 0);
            EXPECT_EQ(w->list_ApplyDamage, std::vector<int>{1});
            EXPECT_TRUE(w->isDestroyed);  // used up by that hit, like an outward one
        } else {
            // Caught at the thrower's body, not run out of time elsewhere.
            EXPECT_TRUE(w->list_ApplyDamage.empty());
            EXPECT_LT(std::hypot(at.x - 3, at.z), 0.8f);
        }
    }
}

// Directly above the thrower the horizontal way back has length zero and gives no direction.
// GetForwardVelocity must then return zero, and the same call switches the weapon off as caught.
// The state is set by hand, so no frame is needed.
TEST_F(WeaponLaunchTest, AReturningWeaponRightOverItsThrowerIsCaught) {
    PlayerController* p = Player({0, 0, 0}, kBoomerang);
    Throw(p);
    DamageEntity* w = Flying().at(0);
    w->isComingBack = true;
    w->transform()->SetPosition({0, 0.5f, 0});
    EXPECT_EQ(w->GetForwardVelocity(), Vector3(0.0f));
    EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(WeaponLaunchTest, ThePoolReusesInactiveCopiesOfTheSameWeapon) {
    PlayerController* p = Player({0, 0, 0}, kAxe);
    TestBot* knifeBot = Bot({10, 0, 10}, 1);
    Throw(p);
    DamageEntity* first = Flying().at(0);
    Throw(p);  // the first is still flying: a second copy, made from it
    ASSERT_EQ(gui->listAllWeapon.size(), 2u);
    // The first copy serves as the weapon's prefab, from which further copies are made.
    EXPECT_EQ(gm().listWeapon[kAxe].weaponPrefab.get(), first);
    // Both copies must be inactive, so that the next throw has a choice and the pool need not
    // grow.
    RunUntil([&] { return Flying().empty(); }, 2);
    Throw(p);
    EXPECT_EQ(gui->listAllWeapon.size(), 2u);
    EXPECT_EQ(Flying().at(0), first);
    EXPECT_TRUE(first->list_ApplyDamage.empty());
    Throw(knifeBot);  // another weapon: a copy of its own
    EXPECT_EQ(gui->listAllWeapon.size(), 3u);
    EXPECT_EQ(gui->listAllWeapon.back()->idWeapon, 1);
}

TEST_F(WeaponLaunchTest, AReusedCopyHearsNothingOfItsLastFlight) {
    PlayerController* p = Player({0, 0, 0}, kBoomerang);
    Wall({0, 1, 2}, {6, 2, 0.4f});
    Throw(p);
    DamageEntity* w = Flying().at(0);
    RunUntil([&] { return w->isStop; }, 2);
    ASSERT_TRUE(w->isStop);
    // Switched off before the wall's one second: that switch-off must not reach the next flight.
    w->gameObject()->SetActive(false);
    // Turned away from the wall, so the second flight can reach its full distance and turn back.
    p->tran_Rotate->SetLocalEulerAngles({0, 180, 0});
    Throw(p);
    ASSERT_EQ(Flying().at(0), w);
    EXPECT_FALSE(w->isStop);
    // A switch-off left over from the first flight would end this wait with isComingBack still
    // false. The lower limit on the time rules out a turn right after the launch.
    const float flew = RunUntil([&] { return !w->gameObject()->activeSelf() || w->isComingBack; }, 2);
    EXPECT_TRUE(w->isComingBack);
    EXPECT_GT(flew, 0.4f);
}

TEST_F(WeaponLaunchTest, ZombieCityHitsUseThePooledEffects) {
    // Set before the characters are placed and the weapon is thrown.
    save().idMode = 2;
    PlayerController* p = Player({0, 0, 0}, kAxe);
    TestBot* a = Bot({0, 0, 2});
    TestBot* b = Bot({2, 0, 0});
    a->zombieType = b->zombieType = ZombieType::Zombie;
    Throw(p);
    RunUntil([&] { return a->Hp <= 0; }, 2);
    // One hit has put one effect into the shared list, instead of one belonging to the bot.
    ASSERT_EQ(gui->listEffectGetHit.size(), 1u);
    Card_Particle* made = gui->listEffectGetHit[0];
    // A plain zombie's effect sits on its centre.
    EXPECT_NEAR(glm::length(made->transform()->position() - a->obj_CenterIndicator->transform()->position()),
                0, 1e-4f);
    EXPECT_EQ(gm().GetEffectGetHit(), made);  // still hidden: free for the next hit
    RunUntil([&] { return made->gameObject()->activeSelf(); }, 0.2f);
    // The only pooled effect is showing now, so there is none to hand out and the result is null.
    EXPECT_EQ(gm().GetEffectGetHit(), nullptr);
    RunUntil([&] { return !made->gameObject()->activeSelf(); }, 2);  // off after its second
    // Faces +X, where the second zombie stands.
    p->tran_Rotate->SetLocalEulerAngles({0, 90, 0});
    Throw(p);
    RunUntil([&] { return b->Hp <= 0; }, 2);
    EXPECT_EQ(gui->listEffectGetHit.size(), 1u);  // reused
}

}  // namespace
}  // namespace vantorel
