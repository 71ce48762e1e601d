// A fighter's name tag fades out when it falls and back in 0.3 s after it re-enters, on the real
// arena scene with the tag canvas shown as the lobby's Play shows it.
#include <gtest/gtest.h>

#include "engine/ui/tween_alpha.h"
#include "game/presentation/indicator.h"
#include "tests/game/match/match_fixture.h"

namespace vantorel::testing {
namespace {

class NameTagFade : public MatchFixture {
  protected:
    static float Alpha(const CharacterBase& f) { return f.indicator->twn_Alpha->value(); }
};

TEST_F(NameTagFade, ABotsTagFadesOutAtItsDeathAndBackInAfterItReenters) {
    Boot();
    StartMatch();
    RunFor(0.5f);
    Leader* bot = Bots().at(0);
    ASSERT_TRUE(bot->indicator);
    ASSERT_GT(gm().amountAIWait, 0);  // it will come back
    EXPECT_FLOAT_EQ(Alpha(*bot), 1.0f);
    bot->ReceiveDamage(player(), 1);
    EXPECT_GT(RunUntil([&] { return bot->ani == Ani_State::Dead_Dead; }, 1), 0);
    RunFor(0.15f);
    EXPECT_GT(Alpha(*bot), 0.0f) << "the fade takes its time";
    EXPECT_LT(Alpha(*bot), 1.0f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Alpha(*bot), 0.0f);
    const int reborn = bot->isRebornCount;
    RunUntil([&] { return bot->isRebornCount > reborn; }, 3);
    ASSERT_GT(bot->isRebornCount, reborn);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(Alpha(*bot), 0.0f) << "the tag waits 0.3 s after the re-entry";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(Alpha(*bot), 1.0f);
    EXPECT_EQ(bot->indicator->data.get(), bot);
}

TEST_F(NameTagFade, ThePlayersTagFadesOutAtItsFallAndBackInAfterARevive) {
    Boot();
    StartMatch();
    RunFor(0.5f);
    PlayerController& p = *player();
    ASSERT_TRUE(p.indicator);
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
    p.ReceiveDamage(Bots().at(0), 1);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);
    p.Reborn(1);  // the revive offer taken
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Alpha(p), 0.0f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
}

}  // namespace
}  // namespace vantorel::testing
