// A Vazodo Rero day from the real lobby: the unlocked entry leads into the day, the day is won,
// the results move the save to the next day, and continuing plays that day in a fresh scene.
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

    engine().RunFor(2.5);  // its way on shows
    results()->BtnContinue();
    Ref<FormZombieCity> first = gui().formZombieCity;
    const double end = Now() + 20;
    while (Now() < end && (first || !InDay())) engine().RunFrame();
    ASSERT_TRUE(InDay()) << "the next day's scene did not open";
    EXPECT_EQ(TextOf(gui().formZombieCity->txt_Day), "Day 2");
}

}  // namespace
}  // namespace vantorel
