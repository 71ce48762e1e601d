/*
 * Checks what a fighter's hit, kill, growth, shield, look and targeting do in a running combat
 * scene. Tests spawn fighters with Player() and Bot(), set their public fields and the save data,
 * call ReceiveDamage, IncreaseKill or a game manager method directly, then read back the fighter
 * and the gui labels. Effects that come with a delay are reached by RunUntil, which advances the
 * game until its condition holds or its time limit ends, and returns the seconds that passed. The
 * last tests cover choices made across the whole field: the nearest enemy, first on hand-placed
 * fighters and then against a brute-force search, and the weapon a bot draws.
 */
#include "game/combat/character_base.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/combat/effect_entity.h"
#include "tests/game/combat/combat_fixture.h"

namespace vantorel {
namespace {

using testing::CombatFixture;
using testing::TestBot;

// Adds to the combat fixture the gui labels that a player's kill writes to, and the size formula
// the expectations share.
class CharacterBaseTest : public CombatFixture {
  protected:
    void SetUp() override {
        // Set before the base SetUp, so the scene is built with it already false; the labels come
        // after, because gui has to exist first.
        playerActs = false;
        CombatFixture::SetUp();
        // Two floating kill labels and the size label, as the HUD has them.
        for (int i = 0; i < 2; ++i)
            gui->txt_AddKillPoint.push_back(CreateGameObject("Kill")->AddComponent<Text>());
        gui->txt_Size = CreateGameObject("Size")->AddComponent<Text>();
    }
    // Expected size outside Zombie City: a base plus a fixed step per level, so level 0 gives
    // hugeBase itself.
    float SizeOf(int level) { return gm().hugeBase + gm().hugeLevelUp * static_cast<float>(level); }
};

// One extra kill takes kill_Exp from 2 to 3 and the level from 2 to 3, and the size is recomputed
// from the new level.
TEST_F(CharacterBaseTest, AnArenaKillGivesExperienceLevelSizeScoreAndTheTexts) {
    PlayerController* p = Player();
    TestBot* b = Bot({0, 0, 3});
    p->kill_Exp = 2;
    p->level = 2;
    b->ReceiveDamage(p, 1);
    EXPECT_EQ(b->Hp, 0);
    EXPECT_EQ(b->idCharKillBy, 0);
    EXPECT_EQ(p->kill_Exp, 3);
    EXPECT_EQ(p->level, 3);
    EXPECT_FLOAT_EQ(p->Huge, SizeOf(3));
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, SizeOf(3));
    EXPECT_EQ(p->point_gold, 1);
    EXPECT_EQ(gui->txt_AddKillPoint[0]->text, "+ 1");
    // The first kill used label 0 and moved the index on to 1. The bot's kill at the end must
    // leave it at 1, since only the player's kills use these labels.
    EXPECT_EQ(gui->id_TextKillPoint, 1);
    // The level-up feedback follows 0.05 s later.
    EXPECT_FALSE(p->effect_LevelUp->gameObject()->activeSelf());
    // The limit of 0.1 s is twice the delay, so the wait ends early on success and the next line
    // fails if the effect never started.
    RunUntil([&] { return p->effect_LevelUp->gameObject()->activeSelf(); }, 0.1f);
    EXPECT_TRUE(p->effect_LevelUp->gameObject()->activeSelf());
    EXPECT_EQ(p->effect_LevelUp->particleSystem->main.startColor, p->color);
    EXPECT_EQ(gui->txt_Size->text, "2.6 m");  // 0.65 × 40 = 26
    // A bot scores the same way, without the texts.
    TestBot* c = Bot({5, 0, 0});
    p->ReceiveDamage(c, 1);
    EXPECT_EQ(c->kill_Exp, 1);
    EXPECT_EQ(c->point_gold, 1);
    EXPECT_FLOAT_EQ(c->Huge, SizeOf(1));
    EXPECT_EQ(gui->id_TextKillPoint, 1);
}

TEST_F(CharacterBaseTest, HitsOnTheDeadTheInvincibleAndOutsideARunningMatchChangeNothing) {
    PlayerController* p = Player();
    TestBot* b = Bot({0, 0, 3});
    b->isInvincible = true;
    b->ReceiveDamage(p, 1);
    EXPECT_EQ(b->Hp, 1);
    b->isInvincible = false;
    save().idMode = 0;
    // Stays false for the rest of the test, so the hits that land below do so because of the mode
    // alone.
    gm().isGameRunning = false;
    b->ReceiveDamage(p, 1);
    EXPECT_EQ(b->Hp, 1);
    save().idMode = 1;  // Survival takes hits in the lobby too
    b->ReceiveDamage(p, 1);
    EXPECT_EQ(b->Hp, 0);
    // A second hit on a dead bot must neither push Hp below 0 nor pay the killer again, hence
    // kill_Exp stays 1.
    b->ReceiveDamage(p, 1);
    EXPECT_EQ(b->Hp, 0);
    EXPECT_EQ(p->kill_Exp, 1);
    // A decided Survival match: the player alive and nobody left.
    TestBot* c = Bot({4, 0, 0});
    gui->amountAILeft = 0;
    c->ReceiveDamage(p, 1);
    EXPECT_EQ(c->Hp, 1);
}

TEST_F(CharacterBaseTest, ZombieCityKillsWithGoldMinerCountDoubleAndAddWeaponsNotSize) {
    save().idMode = 2;
    gm().ability_Cur = Ability::GoldMiner;
    // The cap is the saved upgrade plus one, here 5 + 1 = 6, high enough not to limit the single
    // level gained below.
    save().updateProperty[static_cast<size_t>(Property::BulletCap)] = 5;  // cap 6
    PlayerController* p = Player();
    const float size = p->Huge;
    p->kill_Exp = 3;  // the first threshold is 5
    TestBot* z = Bot({0, 0, 3});
    z->zombieType = ZombieType::Zombie;
    z->ReceiveDamage(p, 1);
    // Gold Miner makes the kill worth 2, so 3 + 2 = 5 just reaches the first threshold. That gives
    // level 1, which adds a second weapon and leaves Huge as it was.
    EXPECT_EQ(p->kill_Exp, 5);
    EXPECT_EQ(p->point_gold, 2);
    EXPECT_EQ(gui->txt_AddKillPoint[0]->text, "+ 2");
    EXPECT_EQ(p->level, 1);
    EXPECT_EQ(p->BulletCount, 2);
    EXPECT_FLOAT_EQ(p->Huge, size);
    // The condition never holds, so this simply lets 0.1 s pass, enough for the delayed label.
    RunUntil([&] { return false; }, 0.1f);
    EXPECT_EQ(gui->txt_Size->text, "Level Up");
    // A bot's kill in Vazodo Rero earns it nothing.
    TestBot* y = Bot({5, 0, 0});
    y->zombieType = ZombieType::Zombie;
    TestBot* killer = Bot({6, 0, 0});
    y->ReceiveDamage(killer, 1);
    EXPECT_EQ(y->Hp, 0);
    EXPECT_EQ(killer->kill_Exp, 0);
    EXPECT_EQ(killer->point_gold, 0);
}

TEST_F(CharacterBaseTest, ThePlayersZombieCityLevelStopsAtTheWeaponCap) {
    save().idMode = 2;
    save().updateProperty[static_cast<size_t>(Property::BulletCap)] = 0;  // cap 1: level 1 at most
    PlayerController* p = Player();
    p->kill_Exp = 100;
    // 100 experience would be worth level 5, as the bot below shows, but the player is held at the
    // cap of 1.
    EXPECT_EQ(p->ReloadLevel(), 1);
    TestBot* b = Bot({0, 0, 3});
    b->kill_Exp = 100;
    // The gaps between thresholds grow by 5 each time: 5, 10, 15, 20, 25. The bot has passed five
    // of them, and the weapon cap does not apply to it.
    EXPECT_EQ(b->ReloadLevel(), 5);  // thresholds 5 15 30 50 75 …: 75 ≤ 100 < 105
    b->kill_Exp = 4;
    EXPECT_EQ(b->ReloadLevel(), 0);
}

TEST_F(CharacterBaseTest, ShieldChargesAbsorbHitsOneSecondEach) {
    save().idMode = 2;
    save().updateProperty[static_cast<size_t>(Property::ShieldTime)] = 2;  // two charges
    PlayerController* p = Player();
    p->obj_Shield = CreateGameObject("Shield");
    p->obj_Shield->SetActive(false);
    TestBot* z = Bot({0, 0, 3});
    // Each pass spends one charge: the hit costs no Hp, raises the shield and makes the player
    // invincible for a second.
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        p->ReceiveDamage(z, 1);
        EXPECT_EQ(p->Hp, 1);
        EXPECT_EQ(p->amountOpen_Shield, hit);
        EXPECT_TRUE(p->isInvincible);
        EXPECT_TRUE(p->obj_Shield->activeSelf());
        p->ReceiveDamage(z, 1);  // within the second: ignored
        EXPECT_EQ(p->amountOpen_Shield, hit);
        // Timed from the hit, as no game time passes between it and this call.
        const float off = RunUntil([&] { return !p->isInvincible; }, 2);
        EXPECT_NEAR(off, 1.0f, 0.02f);
        EXPECT_FALSE(p->obj_Shield->activeSelf());
        RunUntil([] { return false; }, 0.2f);
    }
    // Both charges are spent, so the third hit goes through and kills.
    p->ReceiveDamage(z, 1);
    EXPECT_EQ(p->Hp, 0);
    EXPECT_EQ(z->kill_Exp, 0);  // a zombie's kill earns nothing
}

TEST_F(CharacterBaseTest, ABossShrinksWithItsHealthAndAHatZombieLosesItsHat) {
    save().idMode = 2;
    PlayerController* p = Player();
    TestBot* boss = Bot({0, 0, 3});
    boss->zombieType = ZombieType::Boss;
    boss->HpMax = 10;
    boss->Hp = 6;
    boss->level = 4;
    boss->ReceiveDamage(p, 1);  // 5 of 10 left: half the level's growth
    // The level's growth is scaled by the health left: 4 levels × 5/10 = 2 steps, on top of the
    // base and a fixed 0.05 for a boss.
    EXPECT_FLOAT_EQ(boss->Huge, gm().hugeBase + 0.05f + 2 * gm().hugeLevelUp);
    EXPECT_FLOAT_EQ(boss->transform()->localScale().y, boss->Huge);

    TestBot* hat = Bot({3, 0, 0});
    hat->zombieType = ZombieType::Zombie_Hat;
    hat->obj_Hat = CreateGameObject("Hat");
    // Two health points let the zombie survive the hit, which shows that the hat goes with the
    // first hit and not with death.
    hat->Hp = hat->HpMax = 2;
    hat->ReceiveDamage(p, 1);
    EXPECT_FALSE(hat->obj_Hat->activeSelf());
    EXPECT_EQ(hat->Hp, 1);
}

TEST_F(CharacterBaseTest, AGrantedStartBiggerGrowsToSizeOneWithoutALevel) {
    PlayerController* p = Player();
    // A granted ability goes through the same method as a kill's reward, but with no character
    // passed. The size becomes that of level 1 while level stays 0, so the two can differ.
    p->IncreaseKill(Ability::StartBigger, nullptr);
    EXPECT_EQ(p->level, 0);
    EXPECT_FLOAT_EQ(p->Huge, SizeOf(1));
    EXPECT_EQ(gui->id_TextKillPoint, 0);  // no kill text for a grant
    RunUntil([&] { return p->effect_LevelUp->gameObject()->activeSelf(); }, 0.1f);
    EXPECT_TRUE(p->effect_LevelUp->gameObject()->activeSelf());
    EXPECT_EQ(gui->txt_Size->text, "");  // the size text is a kill's
    p->IncreaseKill(Ability::BulletPlus, nullptr);
    EXPECT_EQ(p->BulletCount, 2);
    LogCapture log;
    // An unknown ability value is reported in the log; the capture has to exist before the call to
    // see it.
    p->IncreaseKill(static_cast<Ability>(40), nullptr);
    EXPECT_TRUE(log.Contains("Lỗi Next Level"));
}

TEST_F(CharacterBaseTest, TheWeaponComesBackToTheHandAndTheBotMayAttackAgainLater) {
    TestBot* b = Bot({0, 0, 3});
    b->isAutoAttack = true;
    b->ShowWeaponModel(false);
    // The coroutine works in two steps: the weapon shows after 0.4 s, and isAutoAttack, which
    // holds back the next attack, clears 0.6 s later, about 1 s after the start.
    b->StartCoroutine(b->EnableWeapon());
    const float back = RunUntil([&] { return b->isWeaponModelShown(); }, 2);
    EXPECT_NEAR(back, 0.4f, 0.02f);
    EXPECT_TRUE(b->isAutoAttack);
    const float free = RunUntil([&] { return !b->isAutoAttack; }, 2);
    EXPECT_NEAR(free, 0.6f, 0.02f);
}

TEST_F(CharacterBaseTest, TintingFollowsTheColourOrTheSetsOwnLook) {
    PlayerController* p = Player();
    p->idMaterial = 2;
    p->ChangeMaterial(false, 0);
    // Kept across both ChangeMaterial calls: the second one is seen through this same handle, so
    // the material is changed in place.
    auto body = p->mesh3D->materials()[0];
    EXPECT_EQ(body->color(), gm().listColorsChar[2]);
    EXPECT_EQ(body->mainTexture(), nullptr);
    EXPECT_EQ(p->color, gm().listColors[2]);
    // A set with its own colour and body texture.
    int set = -1;
    // Ends on the last set that has both a colour index and a body texture. The assertion below
    // stops the test if there is none, before -1 could be cast to an index.
    for (size_t i = 0; i < gm().listCharSkin.size(); ++i)
        if (gm().listCharSkin[i].idMaterial >= 0 && !gm().listCharSkin[i].texure_Skin.empty())
            set = static_cast<int>(i);
    ASSERT_GE(set, 0);
    p->ChangeMaterial(true, set);
    EXPECT_EQ(body->color(), Color(0.8f, 0.8f, 0.8f, 0.8f));
    EXPECT_NE(body->mainTexture(), nullptr);
    EXPECT_EQ(p->color,
              gm().listColors[static_cast<size_t>(gm().listCharSkin[static_cast<size_t>(set)].idMaterial)]);
    // The dead body copies the look.
    auto dead = p->mesh3D_Die->materials()[0];
    EXPECT_EQ(dead->color(), body->color());
    EXPECT_EQ(dead->mainTexture(), body->mainTexture());
}

TEST_F(CharacterBaseTest, TheNearestLivingEnemyIsEveryonesTargetAndTiesKeepTheLowerSlot) {
    PlayerController* p = Player({0, 0, 0});
    TestBot* a = Bot({3, 0, 0});
    TestBot* b = Bot({-3, 0, 0});  // as near as a: a keeps it
    TestBot* c = Bot({0, 0, 10});
    gm().ReloadAll_CharMinDistance();
    // Bots a and b are both exactly 3 away, so the choice rests on slot order alone.
    EXPECT_EQ(p->charMinDistance.get(), a);
    EXPECT_FLOAT_EQ(p->minDistance, 3);
    EXPECT_EQ(a->charMinDistance.get(), p);
    EXPECT_EQ(c->charMinDistance.get(), p);
    EXPECT_EQ(p->idMinDistance_Energy, -1);
    a->Hp = 0;
    gm().ReloadAll_CharMinDistance();
    EXPECT_EQ(p->charMinDistance.get(), b);
    EXPECT_EQ(a->charMinDistance.get(), p);  // the dead still look
    // With nobody left alive the target is cleared and the distance becomes -1, rather than
    // keeping the values of the last search.
    p->Hp = b->Hp = c->Hp = 0;
    gm().ReloadAll_CharMinDistance();
    EXPECT_FALSE(p->charMinDistance);
    EXPECT_EQ(p->minDistance, -1);
}

// A crowded field checked against measuring every pair in slot order: exact ties (points of a
// coarse grid, mirrored pairs), near-ties whose squares differ by a rounding step while their
// lengths may not, and the dead, who look but are never looked at.
TEST_F(CharacterBaseTest, TheNearestEnemyInACrowdIsTheOneEveryPairMeasuredInOrderFinds) {
    // The fixed seed repeats the same sequence of numbers on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> cell(-6, 6);
    std::uniform_real_distribution<float> nudge(-1e-6f, 1e-6f);
    std::vector<CharacterBase*> all{Player({0.5f, 0, 0.5f})};
    for (int i = 0; i < 70; ++i) {
        Vector3 at(cell(rng) * 1.5f, 0, cell(rng) * 1.5f);
        if (i % 7 == 3) at.x += nudge(rng);  // a hair off a grid point
        if (i % 11 == 5) at.y = 1e-3f;       // a step up
        all.push_back(Bot(at));
    }
    for (size_t i = 3; i < all.size(); i += 9) all[i]->Hp = 0;
    for (int round = 0; round < 2; ++round) {
        gm().ReloadAll_CharMinDistance();
        for (CharacterBase* i : all) {
            const CharacterBase* nearest = nullptr;
            float best = -1;
            for (CharacterBase* j : all) {
                // Only the one looked at has to be alive; a dead i still gets a target.
                if (j == i || j->Hp <= 0) continue;
                const float d = glm::length(j->transform()->position() - i->transform()->position());
                // Strictly less, so the first of equally near fighters stays. This is the tie rule
                // the game manager has to match, and it depends on the list being in spawn order.
                if (!nearest || d < best) {
                    nearest = j;
                    best = d;
                }
            }
            ASSERT_EQ(i->charMinDistance.get(), nearest) << "fighter " << i->idChar << ", round " << round;
            // Compared exactly, without a tolerance: the stored distance must equal the length
            // computed here to the last bit.
            ASSERT_EQ(i->minDistance, best);
        }
        // The second round after a few more deaths and moves.
        for (size_t i = 1; i < all.size(); i += 5) all[i]->Hp = 0;
        // Puts each of these fighters at the mirror image, through the origin, of the one before
        // it, which makes new ties for the second round.
        for (size_t i = 2; i < all.size(); i += 4)
            all[i]->transform()->SetPosition(all[i - 1]->transform()->position() * -1.0f);
    }
}

// The draw covers a window from three below a base weapon up to the base. The base is the player's
// weapon, plus one if the next weapon needs videos and plus one past half the rank: 5 + 2 = 7
// gives 4 to 7.
TEST_F(CharacterBaseTest, BotsDrawWeaponsAroundThePlayersProgress) {
    struct Case {
        int playerWeapon;
        bool nextNeedsVideos;
        bool pastHalfTheRank;
        int lo, hi;
    };
    const int last = static_cast<int>(gm().listWeapon.size()) - 1;
    const std::vector<Case> cases = {
        {5, true, true, 4, 7},               // stepped up twice
        {5, false, false, 2, 5},             // as it is
        {1, false, false, 0, 1},             // clamped at the first weapon
        {last, true, true, last - 3, last},  // no next weapon to step to
    };
    PlayerController* p = Player();
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.playerWeapon));
        // Clears what the previous case set, since the weapon list is shared by the cases.
        for (WeaponData& w : gm().listWeapon) w.amountVideoAds = 0;
        p->idGun = c.playerWeapon;
        if (c.nextNeedsVideos && c.playerWeapon + 1 <= last)
            gm().listWeapon[static_cast<size_t>(c.playerWeapon + 1)].amountVideoAds = 2;
        save().rank = 0;
        // Exactly half does not count as past half, so the false cases sit right on the boundary
        // and the true ones a single point above it.
        save().exp = c.pastHalfTheRank ? gm().amountExp_NextRank[0] / 2 + 1 : gm().amountExp_NextRank[0] / 2;
        std::set<int> drawn;
        // The set is sorted, so its ends are the lowest and highest weapon drawn; 400 draws from
        // at most four weapons make missing an end very unlikely.
        for (int i = 0; i < 400; ++i) drawn.insert(gm().GetidWeaponAI());
        EXPECT_EQ(*drawn.begin(), c.lo);
        EXPECT_EQ(*drawn.rbegin(), c.hi);
    }
}

}  // namespace
}  // namespace vantorel
