// Whole Survival matches on virtual time, in the first zone's arena with the shipped profiles:
// a player who never moves is hunted down, and bots left to themselves fight to the last one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "tests/game/match/match_fixture.h"

namespace vantorel {
namespace {

using testing::MatchFixture;

class SurvivalMatchTest : public MatchFixture {
  protected:
    // Deaths of the fighters in slots 1 and up, by the slot of their killer, kept every frame.
    std::map<int, int> CountDeaths(float seconds, const std::function<bool()>& done) {
        std::map<int, int> byKiller;
        std::map<int, bool> alive;
        RunUntil(
            [&] {
                for (size_t i = 1; i < gui->listAllChar.size(); ++i) {
                    const CharacterBase* c = gui->listAllChar[i];
                    if (!c) continue;
                    const bool now = c->Hp > 0;
                    auto it = alive.find(static_cast<int>(i));
                    if (it != alive.end() && it->second && !now) ++byKiller[c->idCharKillBy];
                    alive[static_cast<int>(i)] = now;
                }
                return done();
            },
            seconds);
        return byKiller;
    }
};

TEST_F(SurvivalMatchTest, APlayerWhoNeverMovesIsHuntedDown) {
    Boot("FormGamePlay_0", 5);
    StartMatch();
    LogCapture log;
    // No input: the player stands where it started and only throws at whoever comes in reach.
    float tt = RunUntil([&] { return gm().isGameEnded; }, 180.0f);
    printf("TT %f\n", tt);
    ASSERT_TRUE(gm().isGameEnded);
    EXPECT_LE(player()->Hp, 0);
    EXPECT_GE(player()->idCharKillBy, 1) << "a bot's throw";
    EXPECT_TRUE(log.Contains("results in 0.2 s")) << "the end of a death, not a win";
    EXPECT_GT(gui->amountAILeft, 0);
}

TEST_F(SurvivalMatchTest, BotsLeftToThemselvesFightDownToTheLastOne) {
    // A small field, so that the match is short: four bots on the arena and two more to enter.
    catalogue.listMap[0].maxAI = 5;
    catalogue.listMap[0].amountAI = 7;
    Boot("FormGamePlay_0", 7);
    StartMatch();
    // The player stays out of reach and out of the fight.
    player()->isStopUpdate = true;
    player()->isInvincible = true;
    player()->transform()->SetPosition(Vector3(400, 0, 400));
    const int opponents = gm().amountAIWait + static_cast<int>(Bots().size());
    const std::map<int, int> deaths = CountDeaths(600.0f, [&] { return gui->amountAILeft <= 1; });

    printf("TT %f\n", Time::time());
    EXPECT_EQ(gui->amountAILeft, 1);
    EXPECT_EQ(gm().amountAIWait, 0) << "every waiting opponent entered";
    int standing = 0;
    for (const Leader* b : Bots())
        if (b->Hp > 0 && b->gameObject()->activeSelf()) ++standing;
    EXPECT_EQ(standing, 1);
    int total = 0;
    for (const auto& [killer, n] : deaths) {
        EXPECT_GE(killer, 1) << "only bots fight";
        total += n;
    }
    EXPECT_EQ(total, opponents - 1);
    // The survivor has nobody to fight but the player, who is out of the way: the match runs on.
    EXPECT_TRUE(gm().isGameRunning);
    EXPECT_FALSE(gm().isGameEnded);
}

}  // namespace
}  // namespace vantorel
