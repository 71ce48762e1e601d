// The ways on from the results on the real services: the rating prompt, the interstitial on the
// way out, the tripling video and the scene each way leads to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/card_star.h"
#include "game/screens/popup_end_game.h"
#include "platform/process_launcher.h"
#include "tests/game/screens/popup_fixture.h"

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using testing::PopupFixture;
using Outcome = AdShowScript::Outcome;

class PopupEndGameWaysTest : public PopupFixture {
  protected:
    // Ends a match of `mode` with `points` gold points: a win, or a death by slot 1.
    void Settle(int mode, bool win, int points) {
        save().idMode = mode;
        player().point_gold = points;
        player().Hp = win ? 1 : 0;
        if (win)
            EndByWin();
        else
            EndByDeath(1);
    }
    // The way on of the shown layout, once its delay has run out.
    GameObject* WayOnButton() {
        engine().RunFor(2.1);
        Popup_EndGame& r = *results();
        for (const Ref<GameObject>& b : {r.obj_TouchToContinue_LastMan, r.obj_TouchToContinue_KillBy,
                                         r.obj_Home_ZombieCity_Lose, r.obj_Home_ZombieCity_Win})
            if (Active(b)) return b.get();
        ADD_FAILURE() << "no way on is shown";
        return nullptr;
    }
    GameObject* X3Button() {
        Popup_EndGame& r = *results();
        for (const Ref<GameObject>& b : {r.obj_BtnX3Gold_LastMan, r.obj_BtnX3Gold_KillBy,
                                         r.obj_X3Gold_ZombieCity_Lose, r.obj_X3Gold_ZombieCity_Win})
            if (Active(b)) return b.get();
        return nullptr;
    }
    // Runs until this scene has been replaced by scene `name` (or `limit` seconds passed); the
    // seconds it took.
    double RunUntilSceneChange(const std::string& name, double limit = 8) {
        const Ref<GUIManager> old(&gui());
        const double start = Now();
        while ((old || SceneName() != name) && Now() < start + limit) engine().RunFrame();
        EXPECT_FALSE(old) << "the scene was not replaced";
        EXPECT_EQ(SceneName(), name);
        return Now() - start;
    }
    size_t Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    size_t StorePagesOpened() {
        size_t n = 0;
        for (const auto& argv : platform().launcher().history())
            if (argv.size() > 1 && argv[1].starts_with("https://play.google.com/store/apps/details?id=")) ++n;
        return n;
    }
};

// Each way on from one booted game, match after match: the rating prompt only while it was never
// asked and the result was good, the interstitial only from the second match on after a result
// worth it, and the scene the way leads to. Once a way on has begun the results ignore presses.
TEST_F(PopupEndGameWaysTest, TheWayOnPassesThroughTheRatingAndTheInterstitialAsTheSaveAllows) {
    struct Case {
        const char* name;
        int mode;
        bool win;
        int playTime;  // matches played before this one
        int starRate;  // below 0: never asked
        int points;
        int star;  // star index pressed in the rating prompt
        bool rate, interstitial, storePage;
        const char* scene;
        int starRateAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"the first match, a win",      1, true,  0,  0, 9, -1, false, false, false, "FormGamePlay_1", 0},
        {"a poor result",               1, false, 3,  0, 1, -1, false, false, false, "FormGamePlay_0", 0},
        {"a later match",               1, false, 3,  0, 5, -1, false, true,  false, "FormGamePlay_0", 0},
        {"rated with two stars",        1, false, 3, -1, 9,  1, true,  true,  false, "FormGamePlay_0", 1},
        {"rated with four stars",       1, false, 3, -1, 9,  3, true,  false, true,  "FormGamePlay_0", 3},
        {"Vazodo Rero home",            2, false, 3,  0, 0, -1, false, false, false, "FormGamePlay_0", 0},
    };
    // clang-format on
    BootToArena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceFighters();
        save().goldIcrease = 0;  // the stand-in lobbies pay nothing
        save().playTime = c.playTime;
        save().starRate = c.starRate;
        for (int id = 0; id < 3; ++id) Mode(id).bestCore = 0;
        Mode(1).idMap = 0;
        const size_t pagesBefore = StorePagesOpened();
        Settle(c.mode, c.win, c.points);
        GameObject* wayOn = WayOnButton();
        ASSERT_FALSE(ads().fullScreenAd());
        // As if the last ad were long past: the pacing between ads has its own tests.
        AdsManager::Ins->timeWatchAds = AdsManager::Ins->timeWatchAdsInter = AdsManager::kPacingSeconds;
        ads().ScriptShow(AdFormat::Interstitial, {Outcome::WatchToEnd});
        const size_t before = Events().size();
        Press(wayOn);
        ASSERT_EQ(Shown(rate()), c.rate);
        if (c.rate) {
            EXPECT_FALSE(Active(results()->obj_SurvivalMode));
            Press(rate()->listStar[static_cast<size_t>(c.star)]->gameObject());
            Press(rate()->obj_BtnSureOn);
        }
        // The way is taken: a second press of either button asks for nothing more.
        Press(wayOn);
        if (GameObject* x3 = X3Button()) Press(x3);
        const std::vector<std::string> names = EventNamesFrom(before);
        EXPECT_EQ(Count(names, "ad_inter_trigger"), c.interstitial ? 2u : 0u);  // the results' and the ads'
        EXPECT_EQ(Count(names, "show_x3_survival_click") + Count(names, "show_x3_zombie_click"), 0u);
        EXPECT_EQ(ads().fullScreenAd() != nullptr, c.interstitial);
        if (c.interstitial) {
            EXPECT_EQ(ads().fullScreenAd()->placement, "EndGame");
        }
        EXPECT_EQ(StorePagesOpened() - pagesBefore, c.storePage ? 1u : 0u);
        EXPECT_EQ(save().starRate, c.starRateAfter);
        // An interstitial gets three seconds of game time; the results leave then even while it
        // is still on screen.
        const double took = RunUntilSceneChange(c.scene);
        EXPECT_NEAR(took, c.interstitial ? Popup_EndGame::kInterstitialFallback : 0.0, 0.05);
        RunUntilFormShown();
        engine().RunFor(3);  // any interstitial is over, the arrival's input block too
    }
}

// A video that fails leaves the results as they were; one watched to the end triples the pending
// gold, saves it at once, and leaves for the lobby without an interstitial.
TEST_F(PopupEndGameWaysTest, TheTriplingVideoTriplesThePendingGoldAndLeavesForTheLobby) {
    BootToArena();
    PlaceFighters();
    save().playTime = 3;
    const int videos = save().amountVideo;
    Settle(1, false, 5);
    Popup_EndGame& r = *results();
    ASSERT_TRUE(Active(r.obj_BtnX3Gold_KillBy));

    ads().ScriptShow(AdFormat::Rewarded, {Outcome::CloseEarly, 2});
    size_t before = Events().size();
    Press(r.obj_BtnX3Gold_KillBy);
    engine().RunFor(2.5);
    EXPECT_THAT(EventNamesFrom(before), ElementsAre("show_x3_survival_click", "ads_reward_click",
                                                    "ads_reward_show", "ads_reward_fail"));
    EXPECT_TRUE(Shown(results()));
    EXPECT_TRUE(Active(r.obj_BtnX3Gold_KillBy));
    EXPECT_EQ(Stored().goldIcrease, 5);

    engine().RunFor(1);  // the next video has loaded
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::WatchToEnd});
    before = Events().size();
    const Ref<GUIManager> lobby(&gui());
    Press(r.obj_BtnX3Gold_KillBy);
    while (ads().fullScreenAd()) engine().RunFrame();
    const GameSave stored = Stored();
    EXPECT_EQ(stored.goldIcrease, 15);
    EXPECT_EQ(stored.amountVideo, videos + 1);
    EXPECT_THAT(EventNamesFrom(before),
                ElementsAre("ads_reward_click", "ads_reward_show", "ads_reward_complete"));
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(Active(r.obj_BtnX3Gold_KillBy));
    EXPECT_EQ(TextOf(r.txt_Gold_KillBy), "15");
    EXPECT_TRUE(gui().isChangeForm);
    RunUntilSceneChange("FormGamePlay_0", 1);
}

}  // namespace
}  // namespace vantorel
