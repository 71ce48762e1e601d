// A whole Survival match on virtual time, in the first zone's arena with the shipped profiles.
// (Bots left to themselves take minutes of game time to fight down to the last one on a whole
// arena; the headless trial scenes, app/bot_trial_scene.cpp, play those.)
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/match/match_fixture.h"

namespace vantorel {
namespace {

using testing::MatchFixture;

class SurvivalMatchTest : public MatchFixture {};

TEST_F(SurvivalMatchTest, APlayerWhoNeverMovesIsHuntedDown) {
    // A returning player: the zone's own profile, and bots with a head start.
    prepareSave = [](GameSave& s) { (*s.gameMode)[1].bestCore = 10; };
    Boot("FormGamePlay_0", 5);
    StartMatch();
    // The player stands where it started and does nothing at all, not even throw back; its
    // controller comes back once it is hit, to play its death.
    player()->isStopUpdate = true;
    LogCapture log;
    RunUntil([&] { return player()->Hp <= 0; }, 120.0f);
    ASSERT_LE(player()->Hp, 0);
    player()->isStopUpdate = false;
    RunUntil([&] { return gm().isGameEnded; }, 3.0f);
    ASSERT_TRUE(gm().isGameEnded);
    EXPECT_LE(player()->Hp, 0);
    EXPECT_GE(player()->idCharKillBy, 1) << "a bot's throw";
    EXPECT_TRUE(log.Contains("results in 0.2 s")) << "the end of a death, not a win";
    EXPECT_GT(gui->amountAILeft, 0);
}

}  // namespace
}  // namespace vantorel
