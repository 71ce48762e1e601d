// Vazodo Rero days from the real lobby: the unlocked entry leads into the day, the day is won,
// the results move the save to the next day, and their continue button plays that day in a fresh
// scene; a lost day is played again, and a Day Z run continues to the lobby.
#include <gtest/gtest.h>

#include "game/combat/character_base.h"
#include "game/screens/popup_end_game.h"
#include "game/zombie_city/form_zombie_city.h"
#include "tests/game/shop/skin_lobby_fixture.h"

namespace vantorel {
namespace {

using testing::SkinLobbyFixture;

class ZombieDayFlowTest : public SkinLobbyFixture {
  protected:
    bool InDay() {
        return SceneName() == "FormZombieCity" && gui().formZombieCity && gui().formZombieCity->isOpened;
    }
    void RunUntilDayRuns() {
        const double end = Now() + 20;
        while (Now() < end && !(InDay() && gm().isGameRunning)) engine().RunFrame();
        ASSERT_TRUE(InDay() && gm().isGameRunning) << "the day did not begin";
    }
    // The player falls with no revive left; the lost day's results are on screen.
    void LoseTheDay() {
        player().isReborn_VideoAds = true;
        player().Hp = 0;
        RunUntilShown([this] { return results(); }, 10);
        ASSERT_TRUE(Active(results()->obj_ZombieCity_Lose));
    }
    // Both ways on of the shown Vazodo Rero layout come up together; presses continue.
    void Continue(const Ref<GameObject>& home, const Ref<GameObject>& next) {
        engine().RunFor(2.5);
        EXPECT_TRUE(Active(home));
        ASSERT_TRUE(Active(next));
        Press(next.get());
    }
    // Runs until the Vazodo Rero scene that was on screen has been replaced by a new day.
    void RunUntilNextDay() {
        Ref<FormZombieCity> old = gui().formZombieCity;
        const double end = Now() + 20;
        while (Now() < end && (old || !InDay())) engine().RunFrame();
        ASSERT_TRUE(InDay()) << "the next day's scene did not open";
    }
};

TEST_F(ZombieDayFlowTest, TheLobbyLeadsIntoADayAndAWonDayLeadsToTheNext) {
    BootToLobby();
    save().unlockZombieCity = true;
    save().zombie_level_old = 0;
    lobby().BtnZombieCity(false);
    RunUntilDayRuns();
    EXPECT_EQ(save().idMode, 2);
    EXPECT_EQ(TextOf(gui().formZombieCity->txt_Day), "Day 1");
    ASSERT_GT(gui().listAllChar.size(), 1u);
    EXPECT_TRUE(gui().listEnergy.empty()) << "energy pickups lie only in the Survival arenas";

    // Every zombie on the field falls and the pool is empty: the driver declares the day won.
    gm().amountAIWait = 0;
    for (size_t i = 1; i < gui().listAllChar.size(); ++i)
        if (CharacterBase* z = gui().listAllChar[i]) {
            z->Hp = 0;
            z->isCanReborn = false;
        }
    RunUntilShown([this] { return results(); }, 10);
    EXPECT_TRUE(Active(results()->obj_ZombieCity_Win));
    EXPECT_EQ(save().zombie_level, 1);
    EXPECT_EQ(save().playTime_ZombieCity, 1);

    Continue(results()->obj_Home_ZombieCity_Win, results()->obj_Continue_ZombieCity_Win);
    RunUntilNextDay();
    EXPECT_EQ(TextOf(gui().formZombieCity->txt_Day), "Day 2");
}

TEST_F(ZombieDayFlowTest, ADayZRunContinuesToTheLobbyAndALostDayIsPlayedAgain) {
    BootToLobby();
    save().unlockZombieCity = true;
    save().zombie_level_old = 2;
    lobby().BtnZombieCity(true);
    RunUntilDayRuns();
    EXPECT_EQ(TextOf(gui().formZombieCity->txt_Day), "Day Z");
    LoseTheDay();
    EXPECT_EQ(TextOf(results()->txt_Continue_ZombieCity_Lose), "Continue");
    Continue(results()->obj_Home_ZombieCity_Lose, results()->obj_Continue_ZombieCity_Lose);
    RunUntilLobby();
    EXPECT_EQ(save().zombie_level_old, 2) << "a Day Z run keeps the day the mode stands at";

    save().playTime_ZombieCity = 0;  // no ability offer to answer before the day runs
    lobby().BtnZombieCity(false);
    RunUntilDayRuns();
    EXPECT_EQ(TextOf(gui().formZombieCity->txt_Day), "Day 3");
    LoseTheDay();
    EXPECT_EQ(TextOf(results()->txt_Continue_ZombieCity_Lose), "Try Again");
    Continue(results()->obj_Home_ZombieCity_Lose, results()->obj_Continue_ZombieCity_Lose);
    RunUntilNextDay();
    EXPECT_EQ(TextOf(gui().formZombieCity->txt_Day), "Day 3");
}

}  // namespace
}  // namespace vantorel
