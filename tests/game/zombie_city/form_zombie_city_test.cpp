#include "game/zombie_city/form_zombie_city.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/zombie_city/card_property.h"
#include "tests/game/shop/skin_lobby_fixture.h"

namespace vantorel {
namespace {

using testing::SkinLobbyFixture;

// The real Vazodo Rero scene entered from the real lobby.
class FormZombieCityTest : public SkinLobbyFixture {
  protected:
    // Boots to the lobby, sets the day and how many days were played, and goes to the mode.
    void EnterDay(int zombie_level, int daysPlayed, int gold = 0) {
        BootToLobby();
        save().idMode = 2;
        save().zombie_level = zombie_level;
        save().playTime_ZombieCity = daysPlayed;
        save().gold = gold;
        gui().ChangeForm(FormUI::FormZombieCity);
        const double end = Now() + 15;
        while (Now() < end &&
               !(SceneName() == "FormZombieCity" && gui().formZombieCity && gui().formZombieCity->isOpened))
            engine().RunFrame();
        ASSERT_TRUE(gui().formZombieCity) << "the Vazodo Rero scene did not open";
        engine().RunFrame();
    }
    FormZombieCity& zc() { return *gui().formZombieCity; }
};

TEST(FormZombieCityText, TheDayTitleCountsFromOneAndNamesDayZ) {
    EXPECT_EQ(FormZombieCity::DayText(0), "Day 1");
    EXPECT_EQ(FormZombieCity::DayText(11), "Day 12");
    EXPECT_EQ(FormZombieCity::DayText(FormZombieCity::kDayZ), "Day Z");
}

// The very first day: no upgrade panel, the countdown runs at once and lets the player go.
TEST_F(FormZombieCityTest, TheFirstDayCountsDownAtOnce) {
    EnterDay(0, 0);
    EXPECT_EQ(TextOf(zc().txt_Day), "Day 1");
    EXPECT_FALSE(Active(zc().obj_Upgrade));
    EXPECT_TRUE(Active(zc().obj_Pause));
    EXPECT_FALSE(GUIManager::isPause);
    engine().RunFor(1.6);  // "3" about half a second in, "2" a second later
    EXPECT_TRUE(Active(zc().obj_Ready));
    EXPECT_EQ(TextOf(zc().txt_ReadyCount), "2");
    EXPECT_FALSE(gm().isGameRunning);
    engine().RunFor(3.0);
    EXPECT_FALSE(Active(zc().obj_Ready));
    EXPECT_TRUE(gm().isGameRunning);
    EXPECT_TRUE(player().isCanMove);
    EXPECT_TRUE(Active(zc().obj_Day));
}

// A later day waits on the upgrade panel: the countdown holds until Play, and upgrades are bought
// with gold up to their maximum.
TEST_F(FormZombieCityTest, LaterDaysWaitOnTheUpgradesUntilPlay) {
    EnterDay(4, 3, 100000);
    EXPECT_TRUE(Active(zc().obj_Upgrade));
    engine().RunFor(2.0);
    EXPECT_TRUE(GUIManager::isPause);
    EXPECT_FALSE(Active(zc().obj_Ready));

    Card_Property& speed = *zc().cardProperty[static_cast<size_t>(Property::MoveSpeed)];
    const int prices = static_cast<int>(gm().listProperty[1].costUpgrade.size());
    ASSERT_GT(prices, 0);
    EXPECT_EQ(TextOf(speed.txt_Cost), std::to_string(gm().listProperty[1].costUpgrade[0]));
    EXPECT_EQ(speed.img_Button->sprite, zc().sprite_ButtonOn);
    const int goldBefore = save().gold;
    for (int i = 0; i < prices + 1; ++i) zc().BtnUpdate(speed);  // one press more than there are levels
    EXPECT_EQ(save().updateProperty[1], prices);
    EXPECT_TRUE(Active(speed.obj_Max));
    EXPECT_FALSE(Active(speed.obj_BtnBuy));
    int spent = 0;
    for (int c : gm().listProperty[1].costUpgrade) spent += c;
    EXPECT_EQ(save().gold, goldBefore - spent);
    EXPECT_EQ(Stored().updateProperty[1], prices);

    zc().BtnPlayGame();
    EXPECT_FALSE(GUIManager::isPause);
    EXPECT_FALSE(Active(zc().obj_Upgrade));
    engine().RunFor(4.0);
    EXPECT_TRUE(gm().isGameRunning);
    zc().BtnPlayGame();  // the countdown is not held any more: nothing happens
    EXPECT_FALSE(GUIManager::isPause);
}

// Too little gold flashes the counter and buys nothing; shield icons show the shields left.
TEST_F(FormZombieCityTest, ShieldsShowWhatIsLeftAndAShortPurseBuysNothing) {
    EnterDay(2, 1, 0);
    Card_Property& shield = *zc().cardProperty[0];
    EXPECT_EQ(shield.img_Button->sprite, zc().sprite_ButtonOff);
    zc().BtnUpdate(shield);
    EXPECT_EQ(save().updateProperty[0], 0);

    save().updateProperty[0] = 3;
    player().amountOpen_Shield = 1;
    zc().ReloadShield();
    engine().RunFor(0.5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zc().twn_ListShield[static_cast<size_t>(i)]->tweenFactor() > 0.5f, i < 2) << i;
}

}  // namespace
}  // namespace vantorel
