/*
 * Runs the app-open ad manager inside the booted app, on a virtual clock and the local ad network,
 * through loading, showing, closing, failing and coming back from the background. Apart from the
 * load test, the tests boot to the lobby first, which leaves an ad loaded and the timers out of
 * the way. They then change one condition, ask for an ad directly or by pausing the app, and run
 * frames so that the network can answer. Log lines tell the kinds of refusal apart, since the
 * screen looks the same for all of them.
 */
#include "game/services/app_open_ad_manager.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "tests/game/screens/screens_fixture.h"

namespace vantorel {
namespace {

using testing::ScreensFixture;

// App-open ads on the shipped ad units, with the arena scenes standing in so that the start-up
// routing leaves the start-up scene (and its gate) behind.
class AppOpenAdTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The fixture's "ads" entry blanks the app-open unit; without it the default units apply.
        // It has to go before Start, which writes the settings to disk.
        settings.erase("ads");
        RegisterArenaStandIns();
    }
    AppOpenAdManager& M() { return *AppOpenAdManager::Instance; }
    AdsManager& Ads() { return *AdsManager::Ins; }
    // Boots into the lobby: the start-up gate shows an app-open ad (no remote values: after 5 s),
    // the player closes it, the next one loads, and the last show is long enough ago.
    void Boot() {
        Start();
        RunUntilFormShown();
        ASSERT_TRUE(AppOpenOnScreen());
        engine().RunFor(2.1);
        ASSERT_TRUE(ads().CloseFullScreenAd());
        // Loading takes 0.5 s on the test network, so 0.6 s is enough for the next ad to be ready.
        engine().RunFor(0.6);
        ASSERT_EQ(SceneName(), "FormGamePlay_0");
        ASSERT_TRUE(M().IsAdAvailable());
        ASSERT_FALSE(ads().fullScreenAd());
        // An ad has just been shown, so the 15 s limit would refuse the next one; 40 puts that
        // show well in the past.
        gm().timeAOA = 40;
    }
    bool AppOpenOnScreen() {
        const FullScreenAdState* ad = ads().fullScreenAd();
        return ad && ad->format == AdFormat::AppOpen;
    }
    // The app goes to the background for `seconds` of the wall clock and comes back.
    void AwayFor(int seconds) {
        // The wall clock jumps between pause and resume, so the manager sees the full absence
        // while no engine frame runs.
        const DateTime left = DateTime::Now();
        engine().SetApplicationPaused(true);
        SetNow(left.AddSeconds(seconds));
        engine().SetApplicationPaused(false);
    }
};

TEST_F(AppOpenAdTest, TheFirstLoadGoesOutOnceTheAdNetworkIsUpAndAFailedLoadIsNotRetried) {
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("AOA_Awake()"));
    EXPECT_TRUE(log.Contains("AOA_LoadAd()"));
    EXPECT_FALSE(ads().isInitialized());  // asked for before the ads manager's network is up
    EXPECT_FALSE(M().IsAdAvailable());
    // Covers 0.1 s of network start-up and 0.5 s of loading.
    engine().RunFor(1);
    EXPECT_TRUE(log.Contains("AOA_Initialize()"));
    EXPECT_TRUE(log.Contains("AOA_ Load AOA thanh cong"));
    EXPECT_TRUE(M().IsAdAvailable());
    EXPECT_EQ(M().ad->adUnitId, units().appOpen);

    Stop();
    Start();
    // Start makes a new ad network, so the script can only be set after it, and before the network
    // is up and takes the first load.
    ads().ScriptLoad(AdFormat::AppOpen, {false, 0.5});
    // The script covers a single load, as the manual LoadAd below succeeds. A retry within these
    // 60 s would therefore have left an ad available.
    engine().RunFor(60);
    EXPECT_TRUE(log.Contains("Failed to load the ad. (reason: No fill)"));
    EXPECT_FALSE(M().IsAdAvailable());
    M().LoadAd();
    engine().RunFor(0.6);
    EXPECT_TRUE(M().IsAdAvailable());
}

TEST_F(AppOpenAdTest, AShownAdIsUsedUpAndTheNextOneIsLoadedWhenItCloses) {
    Boot();
    LogCapture log;
    EXPECT_GE(gm().timeAOA, 15);
    M().ShowAdIfAvailable();
    EXPECT_TRUE(log.Contains("AOA_ ShowAdIfAvailable() thanh cong"));
    // The timer goes back to zero in the call itself, before a frame has put the ad on screen.
    EXPECT_EQ(gm().timeAOA, 0);
    engine().RunFrame();
    EXPECT_TRUE(AppOpenOnScreen());
    EXPECT_TRUE(M().isShowingAd);
    EXPECT_TRUE(log.Contains("Displayed app open ad"));
    EXPECT_TRUE(log.Contains("Recorded ad impression"));
    EXPECT_TRUE(log.Contains("Received paid event. (currency: USD, value: 0.006"));

    // The timer is near zero here as well, yet the capping line appears, so the capping rule is
    // checked before the silent 15 s clock.
    M().ShowAdIfAvailable();  // one is on screen
    EXPECT_TRUE(log.Contains("AOA_Loi thoi gian capping"));

    engine().RunFor(2.1);
    ASSERT_TRUE(ads().CloseFullScreenAd());
    engine().RunFrame();
    EXPECT_TRUE(log.Contains("Closed app open ad"));
    EXPECT_FALSE(M().isShowingAd);
    EXPECT_FALSE(M().IsAdAvailable());
    engine().RunFor(0.6);
    EXPECT_TRUE(M().IsAdAvailable());

    // Within 15 s of the last one the clock refuses, without a word.
    LogCapture quiet;
    // Less than 3 s have run since the last show. A second capture is needed because the first
    // already holds both phrases.
    M().ShowAdIfAvailable();
    EXPECT_FALSE(quiet.Contains("thanh cong"));
    EXPECT_FALSE(quiet.Contains("capping"));
    engine().RunFrame();
    EXPECT_FALSE(AppOpenOnScreen());
    EXPECT_TRUE(M().IsAdAvailable());
}

TEST_F(AppOpenAdTest, TheCappingRuleKeepsAppOpenAdsAwayFromOtherAds) {
    Boot();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool shows;
        bool cappingLog;
    };
    // The one case that shows an ad comes last: an ad left on screen would make the cases after it
    // fail the capping rule.
    const Case cases[] = {
        {"a rewarded video closed 10 s ago", [this] { Ads().timeWatchAds = 10; }, false, true},
        {"an interstitial 10 s ago", [this] { Ads().timeWatchAdsInter = 10; }, false, true},
        {"a rewarded video on screen", [this] { Ads().showingVideoAds = true; }, false, true},
        {"no ad loaded", [this] { M().ad.reset(); }, false, true},
        {"the last app-open ad 14 s ago", [this] { gm().timeAOA = 14; }, false, false},
        {"the last app-open ad 15 s ago", [this] { gm().timeAOA = 15; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts every condition back to one that allows an ad, so that a refusal comes from the
        // case's own change: 30 s passes the rule where 10 s does not.
        Ads().timeWatchAds = Ads().timeWatchAdsInter = 30;
        Ads().showingVideoAds = false;
        gm().timeAOA = 40;
        // The "no ad loaded" case empties the slot; filling it by hand spares the later cases a
        // load.
        if (!M().IsAdAvailable()) M().ad = AppOpenAd{units().appOpen, "Local"};
        c.arrange();
        LogCapture log;
        M().ShowAdIfAvailable();
        EXPECT_EQ(log.Contains("AOA_Loi thoi gian capping"), c.cappingLog);
        engine().RunFrame();
        EXPECT_EQ(AppOpenOnScreen(), c.shows);
    }

    // The desktop Windows player shows none at all.
    engine().RunFor(2.1);
    ASSERT_TRUE(ads().CloseFullScreenAd());
    engine().RunFor(0.6);
    ASSERT_TRUE(M().IsAdAvailable());
    gm().timeAOA = 40;
    Application::SetPlatform(RuntimePlatform::WindowsPlayer);
    LogCapture log;
    M().ShowAdIfAvailable();
    // The platform is global, so it is put back right after the call, before any check can fail.
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_TRUE(log.Contains("AOA_ ShowAdIfAvailable()"));
    EXPECT_FALSE(log.Contains("AOA_Thoi gian_"));
    engine().RunFrame();
    EXPECT_FALSE(AppOpenOnScreen());
}

TEST_F(AppOpenAdTest, AnAdThatFailsToPresentIsDroppedAndAnotherIsAskedFor) {
    Boot();
    // The script must be in place before the show that is to fail; the failure itself arrives with
    // the next frame.
    ads().ScriptShow(AdFormat::AppOpen, {AdShowScript::Outcome::DisplayFailure});
    LogCapture log;
    M().ShowAdIfAvailable();
    engine().RunFrame();
    EXPECT_TRUE(log.Contains("Failed to present the ad (reason: The ad could not be displayed)"));
    EXPECT_FALSE(M().isShowingAd);
    EXPECT_FALSE(AppOpenOnScreen());
    EXPECT_FALSE(M().IsAdAvailable());
    engine().RunFor(0.6);
    EXPECT_TRUE(M().IsAdAvailable());
}

TEST_F(AppOpenAdTest, ComingBackAfterLongEnoughAwayShowsAnAdHalfASecondLater) {
    struct Case {
        const char* name;
        int away;
        bool mainMenuShown;
        bool switchApps;
        bool shows;
        // The expected text ends with the inputs of the decision: main menu shown, remote switch,
        // seconds away and the 15 s needed. Thus "true_true_20_15" shows an ad and
        // "true_true_10_15" does not.
        const char* check;
    };
    const Case cases[] = {
        {"10 s away", 10, true, true, false, "AOA_Check SwitchApps_true_true_10_15"},
        {"20 s away", 20, true, true, true, "AOA_Check SwitchApps_true_true_20_15"},
        {"before the main menu has shown", 20, false, true, false, "AOA_Check SwitchApps_false_true_20_15"},
        {"switched off remotely", 20, true, false, false, "AOA_Check SwitchApps_true_false_20_15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        gm().isFirstOpen_FormMainMenu = c.mainMenuShown;
        // Set after Boot, because Start resets the DataLoader values.
        DataLoader::AOA_SwitchApps = c.switchApps;
        LogCapture log;
        AwayFor(c.away);
        EXPECT_TRUE(log.Contains("AOA_Back ra ngoài"));
        EXPECT_TRUE(log.Contains("AOA_Khi vào lại game"));
        EXPECT_TRUE(log.Contains(c.check));
        EXPECT_EQ(log.Contains("AOA_Bat dau show SwitchApps"), c.shows);
        // Checks at 0.4 s and 0.6 s bracket the half-second delay: nothing yet at the first, the
        // ad at the second.
        engine().RunFor(0.4);
        EXPECT_FALSE(AppOpenOnScreen());
        engine().RunFor(0.2);
        EXPECT_EQ(AppOpenOnScreen(), c.shows);
        Stop();
    }
}

TEST_F(AppOpenAdTest, ComingBackFromARewardedVideoEndsItButTheVideoStillHoldsTheAdBack) {
    Boot();
    Ads().showingVideoAds = true;  // the video took the player out of the game
    Ads().timeWatchAds = 0;
    LogCapture log;
    AwayFor(30);
    EXPECT_FALSE(Ads().showingVideoAds);
    EXPECT_TRUE(log.Contains("AOA_Vừa xem Ads xong"));
    // The 30 s away moved the wall clock alone, so for the capping rule the video was watched a
    // moment ago when the delayed show comes.
    engine().RunFor(0.6);
    EXPECT_TRUE(log.Contains("AOA_Loi thoi gian capping"));
    EXPECT_FALSE(AppOpenOnScreen());
}

TEST_F(AppOpenAdTest, ASecondCopyRemovesItself) {
    Boot();
    AppOpenAdManager* first = AppOpenAdManager::Instance;
    GameObject* copy = CreateGameObject("AppOpenAdManager");
    copy->AddComponent<AppOpenAdManager>();
    engine().RunFrame();
    EXPECT_EQ(AppOpenAdManager::Instance, first);
    // The copy was made in the active scene, so finding nothing by that name there means it is
    // gone.
    EXPECT_EQ(engine().activeScene().Find("AppOpenAdManager"), nullptr);
}

}  // namespace
}  // namespace vantorel
