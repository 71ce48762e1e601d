#include "game/zombie_city/form_zombie_city.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/zombie_city/card_property.h"
#include "game/zombie_city/popup_select_ability.h"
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
    Popup_SelectAbility* offer() { return gui().popup_SelectAbility.get(); }
};

TEST(FormZombieCityText, TheDayTitleCountsFromOneAndNamesDayZ) {
    EXPECT_EQ(FormZombieCity::DayText(0), "Day 1");
    EXPECT_EQ(FormZombieCity::DayText(11), "Day 12");
    EXPECT_EQ(FormZombieCity::DayText(FormZombieCity::kDayZ), "Day Z");
}

// The very first day: no upgrade panel, the countdown runs at once and lets the player go. The
// gold counter shows the purse from the start, and what a gold revive takes from it.
TEST_F(FormZombieCityTest, TheFirstDayCountsDownAtOnce) {
    EnterDay(0, 0, 137);
    EXPECT_EQ(TextOf(zc().txt_Day), "Day 1");
    EXPECT_EQ(TextOf(zc().txt_Gold), "137");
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

    save().rank = 0;  // the revive costs 50
    player().Hp = 0;
    RunUntilShown([this] { return revive(); });
    Press(revive()->obj_BtnGold);
    EXPECT_GT(player().Hp, 0);
    EXPECT_EQ(TextOf(zc().txt_Gold), "87");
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

// In the running day the icons follow the shields: each absorbed hit drops one at once, and a
// re-entry brings the day's shields back.
TEST_F(FormZombieCityTest, ShieldIconsDropWithEachAbsorbedHitAndComeBackOnReentry) {
    EnterDay(2, 1, 0);
    save().updateProperty[0] = 2;
    zc().ReloadShield();
    engine().RunFor(1.0);
    offer()->BtnNoThanks();
    engine().RunFor(4.0);
    ASSERT_TRUE(gm().isGameRunning);
    auto shownIcons = [&] {
        int shown = 0;
        for (int i = 0; i < 2; ++i)
            shown += zc().twn_ListShield[static_cast<size_t>(i)]->tweenFactor() > 0.5f;
        return shown;
    };
    // A wandering zombie may have spent a shield already; the icons count what is left either way.
    player().isInvincible = false;
    const int before = player().amountOpen_Shield;
    ASSERT_LT(before, 2);
    player().ReceiveDamage(nullptr, 1);
    engine().RunFor(0.6);
    EXPECT_EQ(player().amountOpen_Shield, before + 1);
    EXPECT_EQ(player().Hp, player().HpMax);
    EXPECT_EQ(shownIcons(), 2 - player().amountOpen_Shield);

    player().Reborn(0);
    engine().RunFor(0.6);
    EXPECT_EQ(player().amountOpen_Shield, 0);
    EXPECT_EQ(shownIcons(), 2);
}

// Later days open with the day's ability offer over the upgrades; the countdown waits for an
// answer. Declining counts only once the countdown is held; a watched video takes the ability on
// show; the head start is not offered to a player who already starts bigger.
TEST_F(FormZombieCityTest, TheAbilityOfferHoldsTheDayUntilAnswered) {
    EnterDay(3, 2);
    ASSERT_TRUE(Shown(offer()));
    EXPECT_EQ(offer()->idAbility, save().idAbility_Cur_1);
    offer()->BtnNoThanks();  // the countdown is not held yet: nothing happens
    EXPECT_TRUE(Shown(offer()));
    engine().RunFor(1.0);
    ASSERT_TRUE(GUIManager::isPause);
    offer()->BtnChangeAbility();
    EXPECT_EQ(offer()->idAbility, save().idAbility_Cur_2);
    offer()->BtnChangeAbility();
    EXPECT_EQ(offer()->idAbility, save().idAbility_Cur_1);

    ads().ScriptShow(AdFormat::Rewarded, {AdShowScript::Outcome::WatchToEnd});
    const int shown = offer()->idAbility;
    const Ability type = gm().listAbility[static_cast<size_t>(shown)].ability_Type;
    const int videos = save().amountVideo;
    offer()->BtnSelectByVideoAds();
    while (ads().fullScreenAd()) engine().RunFrame();
    engine().RunFrame();
    EXPECT_FALSE(Shown(offer()));
    EXPECT_EQ(gm().ability_Cur, type);
    EXPECT_EQ(save().idAbility_Cur, shown);
    EXPECT_EQ(save().amountVideo, videos + 1);
    EXPECT_FALSE(GUIManager::isPause);
    EXPECT_FALSE(Active(zc().obj_Upgrade));
    engine().RunFor(4.0);
    EXPECT_TRUE(gm().isGameRunning);

    // With the head start already bought, position 0 is shown as 1 (first) or 2 (second).
    gm().isStartBigger = true;
    save().idAbility_Cur_1 = 0;
    save().idAbility_Cur_2 = 0;
    offer()->Show();
    EXPECT_EQ(offer()->idAbility, 1);
    offer()->BtnChangeAbility();
    EXPECT_EQ(offer()->idAbility, 2);
}

// The daily draw by weight: the new first offer differs from the old first, the second from the
// new first, weight 0 is never drawn, and with nothing else to draw the pair stays.
TEST_F(FormZombieCityTest, TheDailyDrawFollowsTheWeights) {
    BootToLobby();
    std::vector<Data_Ability>& list = gm().listAbility;
    ASSERT_GE(list.size(), 4u);
    for (Data_Ability& a : list) a.rate_StartGame = 0;
    list[1].rate_StartGame = 5;
    list[2].rate_StartGame = 5;
    list[3].rate_StartGame = 1;
    for (int i = 0; i < 60; ++i) {
        const int before = save().idAbility_Cur_1;
        Popup_SelectAbility::RandomAbility_StartGame();
        const int a = save().idAbility_Cur_1, b = save().idAbility_Cur_2;
        EXPECT_NE(a, before);
        EXPECT_NE(a, b);
        for (int drawn : {a, b}) EXPECT_TRUE(drawn >= 1 && drawn <= 3) << drawn;
    }
    for (Data_Ability& a : list) a.rate_StartGame = 0;
    list[5].rate_StartGame = 3;
    save().idAbility_Cur_1 = 5;
    save().idAbility_Cur_2 = 7;
    Popup_SelectAbility::RandomAbility_StartGame();
    EXPECT_EQ(save().idAbility_Cur_1, 5);
    EXPECT_EQ(save().idAbility_Cur_2, 7);
}

}  // namespace
}  // namespace vantorel
