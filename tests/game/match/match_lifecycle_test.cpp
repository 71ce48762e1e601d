// The match set-up, start, ends and the set-up's routines, in a real arena scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/damage_entity.h"
#include "game/match/name_tags.h"
#include "game/opponents/opponent_prefabs.h"
#include "game/presentation/character_model.h"
#include "tests/game/match/match_fixture.h"

namespace vantorel {
namespace {

using testing::MatchFixture;

// Plays match set-up, start, end and pickups in a real arena on virtual time and reads the results
// from the live objects. Boot() builds the scene, StartGame() fills gui->listAllChar with the
// player at index 0, and Bots() hands back the rest as leaders. Changes to catalogue, mode and
// prepareSave have to come before Boot(), which passes them to the game manager and the save
// record. Tests that need a running match call StartMatch(), while the others stop at the set-up
// and let time run from there.
class MatchLifecycleTest : public MatchFixture {
  protected:
    // The start group whose player point the player's fighter stands on.
    const Node_StartPlayer* PlayersGroup() {
        // The group is recognised by position alone, within 0.001 units, so this holds only until
        // the player moves. The pointer leads into the nodes' own list and ends with the scene.
        for (const Node_StartPlayer& g : nodes()->nodes_Player)
            if (g.node_Player &&
                glm::length(g.node_Player->position() - player()->transform()->position()) < 1e-3f)
                return &g;
        // Null means the player stands on no group's point; the caller asserts on it before using
        // the group.
        return nullptr;
    }
    int OpponentsInScene() {
        int n = 0;
        // Only root objects are looked at, so an opponent parented under another object would not
        // be counted.
        for (GameObject* o : SceneManager::GetActiveScene()->GetRootGameObjects())
            if (o->GetComponent<Leader>()) ++n;
        return n;
    }
};

TEST_F(MatchLifecycleTest, SurvivalSetUpPlacesNineBotsAndCountsTheWaitingOnes) {
    // 20 fighters in all with 10 in the arena at once: the player and nine bots are placed, which
    // leaves 10 waiting.
    catalogue.listMap[0].amountAI = 20;
    catalogue.listMap[0].maxAI = 10;
    Boot();
    gm().StartGame();

    EXPECT_EQ(gm().leaderCount, 10);
    ASSERT_EQ(gui->listAllChar.size(), 10u);
    EXPECT_EQ(gui->listAllChar[0].get(), player());
    const std::vector<Leader*> bots = Bots();
    ASSERT_EQ(bots.size(), 9u);
    EXPECT_EQ(gm().amountAIWait, 10);

    const Node_StartPlayer* group = PlayersGroup();
    ASSERT_NE(group, nullptr) << "the player stands on a group's player point";
    // Sets drop duplicates, so a size of nine at the end proves that no two bots share a name, a
    // colour or a start point.
    std::set<std::string> names;
    std::set<int> colours;
    std::set<const Transform*> points;
    for (size_t k = 0; k < bots.size(); ++k) {
        const Leader& b = *bots[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(b.idChar, static_cast<int>(k) + 1);
        // The waiting count starts at 19, the 20 without the player, and each bot takes one off
        // before reading it: the first gets 18 and the ninth 10, which is the amountAIWait checked
        // above.
        EXPECT_EQ(b.idTopPlayer, 18 - static_cast<int>(k));
        // The object is named with the waiting count before its own decrement.
        EXPECT_EQ(b.gameObject()->name,
                  "Leader_" + std::to_string(19 - static_cast<int>(k)) + "_" + b.namePlayer);
        // The last entry of the name list is kept back from the bots.
        EXPECT_NE(b.namePlayer, gm().listName.back());
        names.insert(b.namePlayer);
        EXPECT_NE(b.idMaterial, player()->idMaterial);
        colours.insert(b.idMaterial);
        EXPECT_EQ(b.gameObject()->prefabPath(), OpponentPrefabs::kLeader);
        // A new player is a beginner: the beginners' profile, no head start.
        EXPECT_EQ(b.idAI, 2);
        EXPECT_EQ(b.level, 0);
        EXPECT_FLOAT_EQ(b.Huge, gm().hugeBase);
        EXPECT_EQ(b.Hp, gm().maxHP);
        EXPECT_EQ(b.BulletCount, 1);
        EXPECT_EQ(b.idCharKillBy, -1);
        EXPECT_TRUE(b.isWeaponModelShown());
        for (const Ref<Transform>& z : group->node_Zombie)
            if (glm::length(z->position() - b.transform()->position()) < 1e-3f) points.insert(z.get());
    }
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(colours.size(), 9u);
    EXPECT_EQ(points.size(), 9u) << "every bot on its own point of the player's group";
    EXPECT_EQ(player()->Hp, gm().maxHP);
    EXPECT_EQ(player()->level, 0);
    EXPECT_EQ(player()->idGun, save().idWeapon);
}

TEST_F(MatchLifecycleTest, ZombieSlotsTakeTheirKindFromTheDraw) {
    // The draw is split from both ends: below 20 is a dog, from 100 - 10 = 90 upwards a hat
    // zombie, and the rest plain zombies. The draws 19, 20 and 90 pin the exact borders.
    Data_Level day;
    day.rate_Dog = 20;
    day.rate_MiniBoss = 10;
    EXPECT_EQ(GameManager::ZombieTypeForDraw(15, day), ZombieType::Dog);
    EXPECT_EQ(GameManager::ZombieTypeForDraw(95, day), ZombieType::Zombie_Hat);
    EXPECT_EQ(GameManager::ZombieTypeForDraw(50, day), ZombieType::Zombie);
    EXPECT_EQ(GameManager::ZombieTypeForDraw(19, day), ZombieType::Dog);
    EXPECT_EQ(GameManager::ZombieTypeForDraw(20, day), ZombieType::Zombie);
    EXPECT_EQ(GameManager::ZombieTypeForDraw(90, day), ZombieType::Zombie_Hat);

    // A whole Vazodo Rero set-up on such a day: every slot is made as its kind says.
    Data_Level& first = catalogue.listDataLevel[0].listLevel[0];
    // Changed in the fixture's catalogue before Boot(), because the game manager receives it
    // there.
    first.rate_Dog = 20;
    first.rate_MiniBoss = 10;
    first.maxEnemyExist = 6;
    first.amountEnemy = 18;
    mode = 2;
    std::set<ZombieType> kinds;
    // Each seed boots a new engine and record, so the draws repeat from run to run. Four boots of
    // five zombies give 20 draws in which to meet all three kinds.
    for (uint64_t seed : {3u, 4u, 5u, 6u}) {
        Boot("FormZombieCity", seed);
        RunFor(0.1f);  // the day screen sets the day up as it opens
        // Six may exist at once and the player takes one place, so five zombies are made and 18 -
        // 5 = 13 wait. Unlike in survival, the player is not taken off the total, so the first
        // zombie's idTopPlayer is 17.
        EXPECT_EQ(gm().amountAIWait, 13);
        const std::vector<Leader*> zombies = Bots();
        ASSERT_EQ(zombies.size(), 5u);
        for (size_t k = 0; k < zombies.size(); ++k) {
            const Leader& z = *zombies[k];
            kinds.insert(z.zombieType);
            EXPECT_EQ(z.idTopPlayer, 17 - static_cast<int>(k));
            EXPECT_TRUE(z.namePlayer.empty());
            EXPECT_EQ(z.idMaterial, 5);
            EXPECT_EQ(z.idAI, 9);
            EXPECT_FALSE(NameTags::Has(z));
            switch (z.zombieType) {
                case ZombieType::Dog:
                    EXPECT_EQ(z.gameObject()->prefabPath(), OpponentPrefabs::kZombieDog);
                    EXPECT_EQ(z.level, 1);
                    EXPECT_EQ(z.Hp, gm().maxHP);
                    break;
                case ZombieType::Zombie_Hat:
                    EXPECT_EQ(z.gameObject()->prefabPath(), OpponentPrefabs::kZombie);
                    EXPECT_EQ(z.level, 1);
                    EXPECT_EQ(z.Hp, 2);
                    EXPECT_EQ(z.HpMax, 2);
                    ASSERT_TRUE(z.obj_Hat);
                    EXPECT_TRUE(z.obj_Hat->activeSelf());
                    break;
                default:
                    EXPECT_EQ(z.zombieType, ZombieType::Zombie);
                    EXPECT_EQ(z.gameObject()->prefabPath(), OpponentPrefabs::kZombie);
                    EXPECT_EQ(z.level, 0);
                    ASSERT_TRUE(z.obj_Hat);
                    EXPECT_FALSE(z.obj_Hat->activeSelf());
                    break;
            }
        }
        // The day starts at once: the player's thrown weapon is made 0.55 s later.
        RunFor(0.7f);
        EXPECT_EQ(gui->listAllWeapon.size(), 1u);
    }
    // Gathered over all seeds, since a single set-up of five may well miss a kind.
    EXPECT_EQ(kinds.size(), 3u) << "the seeds meet every kind";
}

TEST_F(MatchLifecycleTest, BeginnersNeverMeetAHeadStartAndOthersOftenDo) {
    // Only the pass with bestCore 4 adds to these two counters; the beginner pass checks each bot
    // directly.
    int headStarts = 0, slots = 0;
    for (int bestCore : {2, 4}) {
        // The fixture keeps this function and calls it inside Boot(), so bestCore is captured by
        // value.
        prepareSave = [bestCore](GameSave& s) {
            (*s.gameMode)[0].top = 6;
            (*s.gameMode)[1].bestCore = bestCore;
            s.rank = 2;
        };
        Boot();
        EXPECT_EQ(gm().isBeginner(), bestCore == 2);
        // Ten set-ups of nine bots give the 90 slots asserted below. StartGame() is called again
        // in the same scene, so the bots are set up anew each round.
        for (int round = 0; round < 10; ++round) {
            gm().StartGame();
            for (Leader* b : Bots()) {
                if (bestCore == 2) {
                    EXPECT_EQ(b->level, 0);
                    EXPECT_FLOAT_EQ(b->Huge, gm().hugeBase);
                    EXPECT_EQ(b->idAI, 2);
                } else {
                    ++slots;
                    if (b->level == 1) {
                        ++headStarts;
                        // A head start is one whole level: the kill count and the size have to
                        // match the level, not just the level number.
                        EXPECT_EQ(b->kill_Exp, 3);
                        EXPECT_FLOAT_EQ(b->Huge, gm().hugeBase + gm().hugeLevelUp);
                    }
                    EXPECT_EQ(b->idAI, catalogue.listMap[0].dataAIStart);
                }
            }
        }
    }
    // Rank 2: 80 % of the slots.
    ASSERT_EQ(slots, 90);
    // 80 % of 90 is 72. The bounds accept 61 to 84, which leaves room for chance on both sides
    // while still ruling out a rate far from 80 %.
    EXPECT_GT(headStarts, 60);
    EXPECT_LT(headStarts, 85);
}

TEST_F(MatchLifecycleTest, ASecondSetUpReusesTheBotsAndResetsThemInFull) {
    Boot();
    StartMatch();
    RunFor(1.0f);
    const std::vector<Leader*> first = Bots();
    ASSERT_EQ(first.size(), 9u);
    const int inScene = OpponentsInScene();
    EXPECT_EQ(inScene, 9);
    // A match played hard: one bot dead and switched off, another grown, charged and mid-throw.
    Leader& dead = *first[2];
    // The state is written straight into the bots instead of being played out, so each leftover is
    // known and can be checked after the second set-up.
    dead.Hp = 0;
    dead.ani = Ani_State::Dead_Dead;
    dead.ReloadAnimation();
    dead.isCanReborn = true;
    dead.isRebornCount = 2;
    dead.gameObject()->SetActive(false);
    Leader& big = *first[5];
    big.level = 7;
    big.kill_Exp = big.point_gold = 7;
    big.ScaleChar(7);
    big.energy = 1;
    big.BulletCount = 3;
    big.charState = Char_State::Attack;
    big.ani = Ani_State::Attack_Attack;
    big.ReloadAnimation();
    big.isAutoAttack = true;
    big.timeDelay = 2;
    big.timeDelay_AfterAttack = 0.2f;

    // Leaves the manager as a finished match does; StartGame() has to clear isGameEnded by itself,
    // as checked further down.
    gm().isGameRunning = false;
    gm().isGameEnded = true;
    gm().StartGame();
    const std::vector<Leader*> second = Bots();
    ASSERT_EQ(second.size(), 9u);
    EXPECT_EQ(OpponentsInScene(), inScene) << "no new opponents";
    for (size_t k = 0; k < second.size(); ++k) {
        SCOPED_TRACE(k);
        const Leader& b = *second[k];
        // Compared by address: the same object has to come back in the same slot, including the
        // one that was switched off.
        EXPECT_EQ(&b, first[k]);
        EXPECT_TRUE(b.gameObject()->activeSelf());
        EXPECT_EQ(b.Hp, gm().maxHP);
        EXPECT_EQ(b.level, 0);
        EXPECT_FLOAT_EQ(b.Huge, gm().hugeBase);
        // Huge is only the stored size, so the transform is checked too; a reset of one without
        // the other would leave a bot drawn at the wrong scale.
        EXPECT_FLOAT_EQ(b.transform()->localScale().x, gm().hugeBase);
        EXPECT_EQ(b.energy, 0);
        EXPECT_EQ(b.BulletCount, 1);
        EXPECT_EQ(b.isRebornCount, 0);
        EXPECT_FALSE(b.isCanReborn);
        EXPECT_FALSE(b.isAutoAttack);
        EXPECT_TRUE(b.myCollider->enabled());
        EXPECT_FALSE(b.obj_Die->activeSelf());
        EXPECT_TRUE(b.characterModel->gameObject()->activeSelf());
        // PlayGame() has not been called since the second set-up, so the bots wait in their
        // out-of-game state.
        EXPECT_EQ(b.charState, Char_State::OutGame);
        EXPECT_EQ(b.ani, Ani_State::OutGame_Idle);
        EXPECT_EQ(b.ani_Apply, Ani_State::None);
        EXPECT_EQ(b.timeDelay, 0);
        EXPECT_EQ(b.timeDelay_AfterAttack, 0);
        EXPECT_EQ(b.idNodeMove, 0);
    }
    EXPECT_FALSE(gm().isGameEnded);
    // The dead bot's switch-off, due 1 s after its out-of-game death, does not strike the new match.
    dead.ani = Ani_State::OutGame_Dead;
    dead.ReloadAnimation();
    gm().StartGame();
    // 1.5 s runs past the 1 s switch-off, so a delayed call left over from before the set-up would
    // have fired by now.
    RunFor(1.5f);
    EXPECT_TRUE(dead.gameObject()->activeSelf());
}

TEST_F(MatchLifecycleTest, EachEndOpensTheResultsOnce) {
    Boot();
    struct Case {
        const char* name;
        void (GameManager::*first)();
        void (GameManager::*second)();
        const char* request;
    };
    // The delay belongs to whichever end comes first: 0.2 s after a death, 0.8 s after a win or a
    // time-out. A later end may neither ask again nor change it.
    const Case cases[] = {
        {"death then win", &GameManager::StopGameByPlayerDead, &GameManager::stopGameByWin,
         "results in 0.2 s"},
        {"win then death", &GameManager::stopGameByWin, &GameManager::StopGameByPlayerDead,
         "results in 0.8 s"},
        {"time-out then win", &GameManager::StopGameByTimeOut, &GameManager::stopGameByWin,
         "results in 0.8 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh match for each case, because the previous one left the manager in its ended
        // state. The assertion after it makes sure that losing isCanMove below is a real change.
        StartMatch();
        ASSERT_TRUE(player()->isCanMove);
        // Created inside the loop so that each case counts only its own requests.
        LogCapture log;
        (gm().*c.first)();
        (gm().*c.second)();
        (gm().*c.first)();
        EXPECT_TRUE(gm().isGameEnded);
        EXPECT_FALSE(gm().isGameRunning);
        EXPECT_FALSE(player()->isCanMove);
        int requests = 0;
        for (const LogCapture::Line& l : log.lines())
            if (l.text.find("the match is over") != std::string::npos) {
                ++requests;
                EXPECT_NE(l.text.find(c.request), std::string::npos) << l.text;
            }
        EXPECT_EQ(requests, 1);
    }
}

TEST_F(MatchLifecycleTest, PickupsReturnAtConsecutivePointsOfTheSharedOrder) {
    Boot();
    gm().StartGame();
    ASSERT_GE(gui->listEnergy.size(), 2u);
    // A copy, so the expected points stay those of the set-up even if the list is changed later.
    const std::vector<int> order = gui->listIDNode_Energy;
    EXPECT_EQ(order, nodes()->getIDNodeMoveAI(-1)) << "the pickups' own fixed order";
    const int placed = static_cast<int>(gui->listEnergy.size());
    // idNode_Energy holds the last position handed out, not the next free one, hence placed - 1.
    EXPECT_EQ(gui->idNode_Energy, placed - 1);
    // Two steps: a position in the shared order gives a node index, and that index gives the point
    // in nodes_MoveAI.
    auto pointOf = [&](int position) {
        return nodes()->nodes_MoveAI[static_cast<size_t>(order[position])]->position();
    };
    for (int i = 0; i < placed; ++i)
        EXPECT_LT(glm::length(gui->listEnergy[static_cast<size_t>(i)]->transform()->position() - pointOf(i)),
                  1e-3f);

    // The player walks onto pickup 0, a bot onto pickup 1, in the same step.
    Energy& a = *gui->listEnergy[0];
    Energy& b = *gui->listEnergy[1];
    Leader& bot = *Bots()[0];
    // The other bots stand aside: none of them takes a pickup here.
    for (Leader* other : Bots())
        if (other != &bot) other->myCollider->SetEnabled(false);
    // Both are moved before any frame runs, so the two pickups are taken together and later
    // compete for the next positions.
    player()->transform()->SetPosition(a.transform()->position());
    bot.transform()->SetPosition(b.transform()->position());
    engine().RunFrames(3);
    EXPECT_EQ(player()->energy, 1);
    EXPECT_EQ(bot.energy, 1);
    EXPECT_FALSE(a.obj_3D->activeSelf());
    EXPECT_FALSE(a.collider->enabled());
    EXPECT_FALSE(b.obj_3D->activeSelf());
    // The enlarged ring grows in for the player.
    EXPECT_TRUE(player()->twn_Scale_RangeAttack_Fake->enabled());
    // Both step well away from the first point, so that they do not stand on the pickups they have
    // just emptied.
    player()->transform()->SetPosition(pointOf(0) + Vector3(30, 0, 0));
    bot.transform()->SetPosition(pointOf(0) + Vector3(-30, 0, 0));

    // 4.8 s stays short of the 5 s return and the 0.4 s that follow cross it, which pins the delay
    // from both sides.
    RunFor(4.8f);
    EXPECT_FALSE(a.obj_3D->activeSelf()) << "back after 5 s, not sooner";
    RunFor(0.4f);
    EXPECT_TRUE(a.obj_3D->activeSelf());
    EXPECT_TRUE(b.obj_3D->activeSelf());
    EXPECT_TRUE(a.collider->enabled());
    const int size = static_cast<int>(order.size());
    std::set<int> returned;
    for (Energy* e : {&a, &b})
        for (int pos = 0; pos < size; ++pos)
            if (glm::length(e->transform()->position() - pointOf(pos)) < 1e-3f) returned.insert(pos);
    // With 4 pickups on an order of 10 points, the two come back at positions 4 and 5. The set
    // leaves open which of them goes first, but both landing on one point would fail.
    EXPECT_EQ(returned, (std::set<int>{placed % size, (placed + 1) % size}));
    EXPECT_EQ(gui->idNode_Energy, (placed + 1) % size);

    // One already charged takes the pickup away without gaining or replaying the ring.
    player()->twn_Scale_RangeAttack_Fake->SetEnabled(false);
    // The charge is set by hand, so a value still at 1 afterwards shows that a second pickup does
    // not add up.
    player()->energy = 1;
    player()->transform()->SetPosition(a.transform()->position());
    engine().RunFrames(3);
    EXPECT_FALSE(a.obj_3D->activeSelf());
    EXPECT_EQ(player()->energy, 1);
    EXPECT_FALSE(player()->twn_Scale_RangeAttack_Fake->enabled());

    // After the last point of the order the next return goes to the first.
    gui->idNode_Energy = size - 1;
    RunFor(5.2f);
    // The index stood on the last position, so the step to size wraps round to 0.
    EXPECT_EQ(gui->idNode_Energy, 0);
    EXPECT_LT(glm::length(a.transform()->position() - pointOf(0)), 1e-3f);
}

TEST_F(MatchLifecycleTest, AnimatorsComeBackOneByOneAndTheRoutineEndsWithTheScene) {
    Boot();
    gm().StartGame();
    const std::vector<Leader*> bots = Bots();
    ASSERT_EQ(bots.size(), 9u);
    auto on = [](const Leader* b) { return b->characterModel->TempAnimator->enabled(); };
    RunFor(0.05f);
    // Straight after the set-up all the bots' animators are off, while the player's is left
    // running.
    for (const Leader* b : bots) EXPECT_FALSE(on(b));
    EXPECT_TRUE(player()->characterModel->TempAnimator->enabled());
    std::vector<float> back;
    const float start = Time::time();
    while (back.size() < bots.size() && Time::time() - start < 3) {
        engine().RunFrame();
        // Bots are recorded strictly in list order. One that came back ahead of its turn would be
        // noted in the same frame as the one before it, and the zero gap would fail the check
        // below.
        for (size_t k = back.size(); k < bots.size() && on(bots[k]); ++k) back.push_back(Time::time());
    }
    ASSERT_EQ(back.size(), 9u);
    // Times are sampled once per frame, so the 0.15 s spacing is allowed a little slack.
    for (size_t k = 1; k < back.size(); ++k) EXPECT_NEAR(back[k] - back[k - 1], 0.15f, 0.02f);

    // A new scene while the routine waits: it ends quietly with the fighters it held.
    gm().StartGame();
    // At 0.1 s the routine is still at work: nine animators spaced 0.15 s apart take over a
    // second.
    RunFor(0.1f);
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    // No expectation follows: the test passes if the frames in which the routine would have gone
    // on run without touching the destroyed fighters.
    RunFor(2.0f);
}

TEST_F(MatchLifecycleTest, ShortListsAndMoreFightersThanPointsDoNotBreakTheSetUp) {
    Boot();
    // Content changed after the arena was checked against it.
    gm().listMap[0].maxAI = 40;
    // The map now asks for 40 at once out of 60, to be met by the number of start points instead.
    gm().listMap[0].amountAI = 60;
    // With the last name kept back, two names are left for all the bots, so here they have to
    // repeat.
    gm().listName = {"Ana", "Bo", "Unused"};
    gm().listColorsChar.resize(3);
    gm().listColors.resize(3);
    gm().listDataAI.resize(3);
    LogCapture log;
    gm().StartGame();
    // The start points are the upper limit for everyone placed, the player included, and
    // leaderCount has to follow the number really placed.
    const size_t points = nodes()->getNode_StartGame(false).size();
    EXPECT_EQ(gui->listAllChar.size(), points);
    EXPECT_EQ(gm().leaderCount, static_cast<int>(points));
    EXPECT_TRUE(log.Contains("start list has"));
    for (const Leader* b : Bots()) {
        EXPECT_TRUE(b->namePlayer == "Ana" || b->namePlayer == "Bo") << b->namePlayer;
        EXPECT_LT(b->idMaterial, 3);
        // Beginners otherwise get profile 2; with only three profiles left the index has to stay
        // at 1 or below.
        EXPECT_LE(b->idAI, 1);
    }
}

}  // namespace
}  // namespace vantorel
