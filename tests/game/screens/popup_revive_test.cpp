// The revive offer after the player's death, on the real services: the gold revive once per
// match, the video revive, and the count-down that ends the match.
#include "game/screens/popup_revive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/game/screens/popup_fixture.h"

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using testing::PopupFixture;
using Outcome = AdShowScript::Outcome;

class PopupReviveTest : public PopupFixture {
  protected:
    // The player falls; the offer opens 1.5 s later.
    void Die() {
        player().Hp = 0;
        RunUntilShown([this] { return revive(); });
    }
    bool Alive() { return player().Hp > 0 && !gm().isGameEnded; }
    bool NameTagsShown() {
        return gui().indicatorCanvas && gui().indicatorCanvas->gameObject()->activeSelf();
    }
};

// The price grows with the rank; with the gold for it the player comes back once, paying it, and
// the next death offers only the video.
TEST_F(PopupReviveTest, TheGoldReviveCostsByRankAndComesOncePerMatch) {
    struct Case {
        int rank, gold;
        const char* price;
        bool offered;
    };
    BootToArena();
    PlaceFighters();
    for (const Case& c : {Case{0, 50, "50", true}, Case{3, 200, "200", true}, Case{3, 199, "200", false}}) {
        SCOPED_TRACE(c.price + std::string(c.offered ? " offered" : " not offered"));
        save().rank = c.rank;
        save().gold = c.gold;
        player().isRebornCount = 0;
        Die();
        Popup_Revive& p = *revive();
        EXPECT_EQ(TextOf(p.txt_Gold), c.price);
        EXPECT_EQ(Active(p.obj_BtnGold), c.offered);
        EXPECT_TRUE(Active(p.obj_BtnVideoAds));
        EXPECT_FALSE(NameTagsShown());
        const size_t before = Events().size();
        Press(p.obj_BtnGold);
        if (!c.offered) {
            // A press without the gold is ignored: the offer and its count-down go on.
            EXPECT_TRUE(Shown(revive()));
            EXPECT_EQ(save().gold, c.gold);
            EXPECT_FALSE(Alive());
            continue;
        }
        EXPECT_FALSE(Shown(revive()));
        EXPECT_TRUE(Alive());
        EXPECT_TRUE(NameTagsShown());
        EXPECT_EQ(player().isRebornCount, 1);
        EXPECT_EQ(Stored().gold, 0);
        const auto events = EventsFrom(before);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0]["name"], "show_survival_revive_click_gold");
        EXPECT_EQ(events[1]["name"], "eco_gold_spent");
        EXPECT_EQ(events[1]["params"],
                  (nlohmann::ordered_json{{"amount", std::stoi(c.price)}, {"spent_for", "Revive_Survival"}}));

        // Dead again with gold enough: the video only.
        save().gold = 1000;
        engine().RunFor(0.5);
        Die();
        EXPECT_FALSE(Active(revive()->obj_BtnGold));
        EXPECT_TRUE(Active(revive()->obj_BtnVideoAds));
        Press(revive()->obj_BtnGold);
        EXPECT_TRUE(Shown(revive()));
        EXPECT_FALSE(Alive());
        // The next case is a new offer of a new life.
        revive()->onCancel = nullptr;
        revive()->Close(false);
        player().Reborn(0);
        engine().RunFor(0.5);
    }
}

// A video watched to the end brings the player back, the count-down held while it played; the
// next death ends the match without an offer.
TEST_F(PopupReviveTest, TheVideoReviveHoldsTheCountDownAndIsTheLastChanceOfTheMatch) {
    BootToArena();
    PlaceFighters();
    const int videos = save().amountVideo;
    Die();
    engine().RunFor(1.2);
    ASSERT_EQ(TextOf(revive()->txt_Time), "4");
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::WatchToEnd});
    const size_t before = Events().size();
    Press(revive()->obj_BtnVideoAds);
    ASSERT_TRUE(ads().fullScreenAd());
    EXPECT_EQ(ads().fullScreenAd()->placement, "Revive_Survival");
    engine().RunFor(10);
    EXPECT_EQ(TextOf(revive()->txt_Time), "4");
    EXPECT_TRUE(Shown(revive()));
    while (ads().fullScreenAd()) engine().RunFrame();
    EXPECT_TRUE(Alive());
    EXPECT_FALSE(Shown(revive()));
    EXPECT_FALSE(GUIManager::isPause);
    EXPECT_TRUE(player().isReborn_VideoAds);
    EXPECT_EQ(Stored().amountVideo, videos + 1);
    EXPECT_THAT(EventNamesFrom(before), ElementsAre("show_survival_revive_click_ads", "ads_reward_click",
                                                    "ads_reward_show", "ads_reward_complete"));

    engine().RunFor(0.5);
    player().idCharKillBy = 2;
    player().Hp = 0;
    engine().RunFor(2);
    EXPECT_FALSE(Shown(revive()));
    EXPECT_TRUE(gm().isGameEnded);
    EXPECT_TRUE(Shown(results()));
    EXPECT_TRUE(Active(results()->obj_KillBy));
}

// The offer counts 5 … 0, a second each, a video that fails only holding it for as long as it
// took; then it closes, the match ends by the death and an interstitial is asked for.
TEST_F(PopupReviveTest, TheCountDownRunsToTheEndOfTheMatch) {
    BootToArena();
    PlaceFighters();
    player().idCharKillBy = 1;
    Die();
    const double opened = Now();
    const size_t before = Events().size();
    std::vector<std::pair<std::string, double>> shown;  // each count and when it appeared
    bool pressed = false;
    while (Shown(revive()) && Now() < opened + 10) {
        const std::string t = TextOf(revive()->txt_Time);
        if (shown.empty() || shown.back().first != t) shown.emplace_back(t, Now() - opened);
        if (t == "3" && !pressed && Now() > opened + 2.5) {
            ads().ScriptShow(AdFormat::Rewarded, {Outcome::DisplayFailure});
            Press(revive()->obj_BtnVideoAds);
            pressed = true;
        }
        engine().RunFrame();
    }
    const double closed = Now() - opened;
    std::vector<std::string> counts;
    for (const auto& [t, at] : shown) counts.push_back(t);
    EXPECT_THAT(counts, ElementsAre("5", "4", "3", "2", "1", "0"));
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_NEAR(shown[5].second, 5.0, 0.2);  // 0 shows for a whole second …
    EXPECT_NEAR(closed - shown[5].second, 1.0, 0.05);
    EXPECT_NEAR(closed, 6.0, 0.2);  // … and the offer is gone six seconds in
    EXPECT_TRUE(gm().isGameEnded);
    EXPECT_FALSE(GUIManager::isPause);
    RunUntilShown([this] { return results(); });
    EXPECT_TRUE(Active(results()->obj_KillBy));
    // The failed video is reported by the offer (its placement) and by the ads (the error); the
    // interstitial of the end comes before the results' reports.
    std::vector<std::string> names;
    for (const auto& e : EventsFrom(before))
        names.push_back(e["name"].get<std::string>() + (e.contains("params") && e["params"].contains("type")
                                                            ? " " + e["params"]["type"].get<std::string>()
                                                            : ""));
    EXPECT_THAT(
        names,
        ElementsAre(
            "show_survival_revive_click_ads", "ads_reward_click Revive_Survival",
            "ads_reward_show Revive_Survival", "ads_reward_fail Revive_Survival",
            "ads_reward_fail Rewarded ad failed to display with error code: The ad could not be displayed",
            "ad_inter_trigger", "ad_inter_show", "ad_inter_complete", "level_end", "play_survival_end"));
    ASSERT_TRUE(ads().fullScreenAd());
    EXPECT_EQ(ads().fullScreenAd()->placement, "Revive");
}

}  // namespace
}  // namespace vantorel
