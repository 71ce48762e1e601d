#include "game/services/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/services/boot_fixture.h"

namespace vantorel {
namespace {

using testing::BootFixture;
using ::testing::ElementsAre;
using ::testing::Pointwise;
using Outcome = AdShowScript::Outcome;

class AdsManagerTest : public BootFixture {
  protected:
    AdsManager& M() { return *AdsManager::Ins; }
    // Starts the app and lets the ad network come up and fill both ad kinds.
    void StartWithAdsLoaded() {
        Start();
        engine().RunFor(1);
        ASSERT_TRUE(M().IsLoadInterstitial());
        ASSERT_TRUE(M().isRewardedVideoAvailable());
    }
    // Names of the events written after the first `from`.
    std::vector<std::string> EventNamesFrom(size_t from) {
        std::vector<std::string> names = EventNames();
        return {names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())), names.end()};
    }
    std::vector<std::string> AttributionNames() {
        std::vector<std::string> names;
        for (const nlohmann::ordered_json& line : Lines(LocalAttribution::kFileName))
            names.push_back(line["name"]);
        return names;
    }
};

TEST_F(AdsManagerTest, TheFirstInterstitialShowsAtOnceAndItsContinuationWaitsForTheClose) {
    StartWithAdsLoaded();
    ads().ScriptShow(AdFormat::Interstitial, {Outcome::WatchToEnd});
    const size_t before = EventNames().size();
    int done = 0;
    M().ShowInterstitial("EndGame", [&] { ++done; });
    ASSERT_TRUE(ads().fullScreenAd());
    EXPECT_EQ(ads().fullScreenAd()->placement, "EndGame");
    EXPECT_EQ(save().amountInter, 1);
    EXPECT_EQ(M().timeWatchAdsInter, 0);
    engine().RunFor(4.5);
    EXPECT_EQ(done, 0);
    engine().RunFor(1);  // the 5 s interstitial has closed
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ads().fullScreenAd());
    EXPECT_LT(M().timeWatchAdsInter, 1);  // counted again from the close
    engine().RunFor(60);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(M().IsLoadInterstitial());  // the next one was asked for at the close
    EXPECT_THAT(EventNamesFrom(before),
                ElementsAre("ad_inter_trigger", "ad_inter_show", "ad_inter_complete"));
    EXPECT_THAT(AttributionNames(), ElementsAre("show_inter", "event_interstitial_ad_impression"));
}

// Ten seconds after a closed interstitial or rewarded video, an interstitial is skipped: the
// caller goes on at once, nothing is counted, and only the request is reported. From 30 s on it
// shows.
TEST_F(AdsManagerTest, AnInterstitialTooSoonAfterAnotherAdIsSkipped) {
    for (bool afterVideo : {false, true}) {
        SCOPED_TRACE(afterVideo ? "after a rewarded video" : "after an interstitial");
        StartWithAdsLoaded();
        if (afterVideo) {
            ads().ScriptShow(AdFormat::Rewarded, {Outcome::WatchToEnd});
            int rewarded = 0;
            ASSERT_TRUE(M().ShowRewardedAd("X3 Gold", [&] { ++rewarded; }, {}));
            engine().RunFor(15.1);
            ASSERT_EQ(rewarded, 1);
        } else {
            ads().ScriptShow(AdFormat::Interstitial, {Outcome::WatchToEnd});
            M().ShowInterstitial("EndGame", {});
            engine().RunFor(5.1);
        }
        ASSERT_FALSE(ads().fullScreenAd());
        engine().RunFor(10);
        const size_t before = EventNames().size();
        const int shown = save().amountInter;
        int done = 0;
        M().ShowInterstitial("EndGame", [&] { ++done; });
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(ads().fullScreenAd());
        EXPECT_EQ(save().amountInter, shown);
        EXPECT_THAT(EventNamesFrom(before), ElementsAre("ad_inter_trigger"));

        engine().RunFor(20.1);
        M().ShowInterstitial("EndGame", {});
        EXPECT_TRUE(ads().fullScreenAd());
        EXPECT_EQ(save().amountInter, shown + 1);
        Stop();
    }
}

TEST_F(AdsManagerTest, AVideoClosedBeforeItsEndFailsAndHoldsBackTheNextInterstitial) {
    StartWithAdsLoaded();
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::CloseEarly, 3.0});
    int finished = 0, failed = 0;
    EXPECT_TRUE(M().ShowRewardedAd(
        "Unlock Weapon", [&] { ++finished; }, [&] { ++failed; }));
    EXPECT_TRUE(M().showingVideoAds);
    engine().RunFor(3.2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(M().showingVideoAds);
    EXPECT_LT(M().timeWatchAds, 0.5f);

    engine().RunFor(10);
    int done = 0;
    M().ShowInterstitial("EndGame", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ads().fullScreenAd());
    engine().RunFor(20);
    M().ShowInterstitial("EndGame", {});
    EXPECT_TRUE(ads().fullScreenAd());
    auto shows = EventsNamed("ads_reward_show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["params"]["type"], "Unlock Weapon");
}

TEST_F(AdsManagerTest, WithNoVideoReadyTheCallFailsAtOnceAndAsksForOne) {
    Start();
    ads().ScriptLoad(AdFormat::Rewarded, {false, 0});
    engine().RunFor(0.3);  // the first load has failed; its retry waits 2 s
    int finished = 0, failed = 0;
    LogCapture log;
    EXPECT_FALSE(M().ShowRewardedAd(
        "Start Bigger", [&] { ++finished; }, [&] { ++failed; }));
    EXPECT_EQ(failed, 1);  // before the call returned
    EXPECT_TRUE(log.Contains("Lỗi chưa load đc Video Ads"));
    EXPECT_FALSE(M().showingVideoAds);
    engine().RunFor(0.7);  // the load it asked for (0.5 s) has come in before the retry
    EXPECT_TRUE(M().isRewardedVideoAvailable());
    engine().RunFor(30);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedAfterADoublingWaitOfAtMost64Seconds) {
    Start();
    for (int i = 0; i < 8; ++i) ads().ScriptLoad(AdFormat::Rewarded, {false, 0});
    std::vector<double> failures;
    int id = Log::AddListener([&](LogLevel, std::string_view line) {
        if (line.starts_with("Rewarded ad failed to load")) failures.push_back(Time::timeAsDouble());
    });
    engine().RunFor(0.2 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    Log::RemoveListener(id);
    ASSERT_EQ(failures.size(), 8u);
    std::vector<double> waits;
    for (size_t i = 1; i < failures.size(); ++i) waits.push_back(failures[i] - failures[i - 1]);
    // Each wait is the back-off plus the frame the answer takes to arrive.
    EXPECT_THAT(waits, Pointwise(::testing::DoubleNear(0.05), std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(M().rewardedRetryAttempt, 8);
    EXPECT_EQ(M().interstitialRetryAttempt, 0);  // each kind keeps its own count
    engine().RunFor(65);                         // the ninth load fills
    EXPECT_TRUE(M().isRewardedVideoAvailable());
    EXPECT_EQ(M().rewardedRetryAttempt, 0);
}

TEST_F(AdsManagerTest, WithoutNetworkNoInterstitialIsAskedForAndCallersGoOn) {
    settings["network"]["reachability"] = "none";
    LogCapture log;
    Start();
    engine().RunFor(100);
    EXPECT_FALSE(M().IsLoadInterstitial());
    EXPECT_FALSE(log.Contains("Interstitial failed to load"));  // never asked, so never failed
    EXPECT_EQ(M().interstitialRetryAttempt, 0);
    EXPECT_GT(M().rewardedRetryAttempt, 2);  // rewarded videos are always asked for, and retried
    int done = 0;
    M().ShowInterstitial("EndGame", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("Lỗi chưa load đc Inter"));
    int failed = 0;
    EXPECT_FALSE(M().ShowRewardedAd("X3 Gold", {}, [&] { ++failed; }));
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsManagerTest, APauseFreezesThePacingClocksAndTheRetries) {
    Start();
    ads().ScriptLoad(AdFormat::Rewarded, {false, 0});
    engine().RunFor(0.5);  // failed at ~0.12 s of game time; retry due 2 s later
    ASSERT_EQ(M().rewardedRetryAttempt, 1);
    GUIManager::isPause = true;  // the screen manager makes it the time scale of the next frames
    engine().RunFrame();
    const float watch = M().timeWatchAds, watchInter = M().timeWatchAdsInter;
    engine().RunFor(30);
    EXPECT_EQ(M().timeWatchAds, watch);
    EXPECT_EQ(M().timeWatchAdsInter, watchInter);
    EXPECT_FALSE(M().isRewardedVideoAvailable());
    GUIManager::isPause = false;
    engine().RunFor(1.4);
    EXPECT_FALSE(M().isRewardedVideoAvailable());
    engine().RunFor(1.2);  // the rest of the 2 s, then the 0.5 s load
    EXPECT_TRUE(M().isRewardedVideoAvailable());
    EXPECT_NEAR(M().timeWatchAds, watch + 2.6f, 0.05f);
}

// Whatever happens to an interstitial, its caller is answered exactly once.
TEST_F(AdsManagerTest, AnInterstitialContinuationRunsExactlyOnceOnEveryPath) {
    struct Path {
        const char* name;
        bool loaded;
        std::function<void()> arrange;
        bool displayFailure = false;
    };
    const std::vector<Path> paths = {
        {"shown and closed", true,
         [this] { ads().ScriptShow(AdFormat::Interstitial, {Outcome::WatchToEnd}); }},
        {"display failure", true,
         [this] { ads().ScriptShow(AdFormat::Interstitial, {Outcome::DisplayFailure}); }, true},
        {"none loaded", false, [] {}},
        {"held back by pacing", true, [this] { M().timeWatchAdsInter = 29.9f; }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        if (path.loaded)
            StartWithAdsLoaded();
        else
            Start();  // no frame yet: nothing has loaded
        path.arrange();
        const size_t failsBefore = EventsNamed("ad_inter_fail").size();
        int done = 0;
        M().ShowInterstitial("EndGame", [&] { ++done; });
        engine().RunFor(40);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(ads().fullScreenAd());
        auto fails = EventsNamed("ad_inter_fail");
        ASSERT_EQ(fails.size() - failsBefore, path.displayFailure ? 1u : 0u);
        if (path.displayFailure) {
            EXPECT_EQ(
                fails.back()["params"],
                (nlohmann::ordered_json{
                    {"errormsg",
                     "Interstitial failed to display with error code: The ad could not be displayed"}}));
        }
        Stop();
    }
}

TEST_F(AdsManagerTest, ASecondInterstitialWhileOneIsOnScreenGoesOnAndTheFirstWaitsForItsClose) {
    StartWithAdsLoaded();
    int first = 0, second = 0;
    M().ShowInterstitial("EndGame", [&] { ++first; });  // the player leaves it open
    engine().RunFor(31);
    ASSERT_TRUE(ads().fullScreenAd());
    M().ShowInterstitial("Revive", [&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(save().amountInter, 1);
    ASSERT_TRUE(ads().CloseFullScreenAd());
    engine().RunFor(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, ARewardedCallWhileAVideoIsOnScreenFailsAtOnceAndTheVideoKeepsItsCallbacks) {
    StartWithAdsLoaded();
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::WatchToEnd});
    int aFinish = 0, aFail = 0, bFinish = 0, bFail = 0;
    EXPECT_TRUE(M().ShowRewardedAd(
        "X3 Gold", [&] { ++aFinish; }, [&] { ++aFail; }));
    EXPECT_FALSE(M().ShowRewardedAd(
        "Revive_Survival", [&] { ++bFinish; }, [&] { ++bFail; }));
    EXPECT_EQ(bFail, 1);
    M().showingVideoAds = false;  // as the app-open ads do when the app comes back to the front
    EXPECT_FALSE(M().ShowRewardedAd(
        "Revive_Survival", [&] { ++bFinish; }, [&] { ++bFail; }));
    EXPECT_EQ(bFail, 2);
    engine().RunFor(15.5);
    EXPECT_EQ(aFinish, 1);
    EXPECT_EQ(aFail, 0);
    EXPECT_EQ(bFinish, 0);
    EXPECT_EQ(bFail, 2);
}

TEST_F(AdsManagerTest, AVideoThatFailsToDisplayRunsItsFailureOnceAndReportsTheError) {
    StartWithAdsLoaded();
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::DisplayFailure});
    int finished = 0, failed = 0;
    EXPECT_TRUE(M().ShowRewardedAd(
        "Select Ability", [&] { ++finished; }, [&] { ++failed; }));
    engine().RunFor(20);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(M().showingVideoAds);
    auto fails = EventsNamed("ads_reward_fail");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0]["params"]["type"],
              "Rewarded ad failed to display with error code: The ad could not be displayed");
    EXPECT_TRUE(M().isRewardedVideoAvailable());  // a new one was asked for
}

// Ads that the game did not ask for (nothing waits for them) run nothing, and an answered caller
// is never answered again.
TEST_F(AdsManagerTest, NotificationsWithNothingWaitingAreIgnored) {
    StartWithAdsLoaded();
    int inter = 0, finished = 0, failed = 0;
    ads().ScriptShow(AdFormat::Interstitial, {Outcome::WatchToEnd});
    M().ShowInterstitial("EndGame", [&] { ++inter; });
    engine().RunFor(6);
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::WatchToEnd});
    EXPECT_TRUE(M().ShowRewardedAd(
        "X3 Gold", [&] { ++finished; }, [&] { ++failed; }));
    engine().RunFor(16);
    ASSERT_EQ(inter, 1);
    ASSERT_EQ(finished, 1);
    // The network still pays for ads shown behind the manager's back: only their revenue is
    // reported, and Events leaves that out.
    const size_t events = EventNames().size();

    // Shown behind the manager's back: their displays, rewards, closes and failures find nobody.
    ads().ScriptShow(AdFormat::Interstitial, {Outcome::WatchToEnd});
    ads().Show(units().interstitial, "stray");
    engine().RunFor(6);
    ads().ScriptShow(AdFormat::Rewarded, {Outcome::WatchToEnd});
    ads().Show(units().rewarded, "stray");
    engine().RunFor(16);
    ads().ScriptShow(AdFormat::Interstitial, {Outcome::DisplayFailure});
    ads().Show(units().interstitial, "stray");
    engine().RunFor(1);

    EXPECT_EQ(inter, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(M().showingVideoAds);
    EXPECT_GT(M().timeWatchAds, 20);  // still counted from the video the game showed
    EXPECT_EQ(EventNames().size(), events);
    EXPECT_TRUE(M().IsLoadInterstitial());  // each end still asked for the next ad
    EXPECT_TRUE(M().isRewardedVideoAvailable());
}

// A paid impression reaches the revenue reporter with the ad's network, unit, placement and revenue.
TEST_F(AdsManagerTest, PaidImpressionsAreReportedAsRevenue) {
    StartWithAdsLoaded();
    ads().ScriptShow(AdFormat::Interstitial, {Outcome::WatchToEnd});
    M().ShowInterstitial("EndGame", {});
    engine().RunFor(0.1);
    std::vector<nlohmann::ordered_json> paid = EventsNamed("ad_impression_rocket");
    ASSERT_EQ(paid.size(), 1u);
    const nlohmann::ordered_json& p = paid[0]["params"];
    EXPECT_EQ(p["ad_unit_name"], units().interstitial);
    EXPECT_EQ(p["placement"], "EndGame");
    EXPECT_EQ(p["ad_format"], "interstitial");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_GT(p["value"].get<double>(), 0.0);
}

}  // namespace
}  // namespace vantorel
