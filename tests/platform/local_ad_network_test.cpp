/*
 * Steps a LocalAdNetwork through simulated time and compares the notifications it sends, as text
 * lines, in exact order. The fixture joins one network to a Recorder whose handlers turn events
 * into lines. Start brings the network up and empties the recorder; a test then loads, shows and
 * closes ads, moves time with Pass and compares what Take returns. Nothing sleeps, so time moves
 * only through Update. Take also clears, so a comparison covers just the steps since the last one.
 * Tests that need other settings build their own network.
 */
#include "platform/local_ad_network.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace vantorel {
namespace {

// The ids and the key have the same lengths that the settings test expects of the shipped values:
// 86 characters for the key, 16 for a unit id and 38 for an app-open id.
const std::string kKey(86, 'k');
const std::string kInter = "00000000000000a1";
const std::string kRewarded = "00000000000000b2";
const std::string kBanner = "00000000000000c3";
const std::string kAppOpen = "ca-app-pub-0000000000000001/0000000001";

AdSettings Ads() {
    AdSettings ads;
    ads.mediationKey = kKey;
    // The order is interstitial, rewarded, banner, app open. The tests use these Android ids
    // throughout; the iOS ones differ from them, so the two sets cannot be confused unnoticed.
    ads.android = {kInter, kRewarded, kBanner, kAppOpen};
    ads.ios = {"00000000000000d4", "00000000000000e5", "00000000000000f6", ""};
    return ads;
}

// The times in the tests follow from these values: with frames of 0.1 s, starting takes 5 frames
// and a load takes 10. A fill rate of 1 makes unscripted loads succeed. An interstitial runs 5 s
// and may be closed after 3, a rewarded ad runs 10 s.
AdNetworkSettings Behaviour() {
    AdNetworkSettings b;
    b.networkName = "Local";
    b.initSeconds = 0.5;
    b.loadLatencySeconds = 1.0;
    b.fillRate = 1.0;
    b.interstitialSeconds = 5;
    b.interstitialCloseAfterSeconds = 3;
    b.rewardedSeconds = 10;
    b.bannerRefreshSeconds = 30;
    b.revenueInterstitial = 0.01;
    b.revenueRewarded = 0.02;
    b.revenueBanner = 0.001;
    b.seed = 7;
    return b;
}

// Writes every notification of every format as one line, e.g. "rewarded hidden placement=Revive_".
class Recorder {
  public:
    // The handlers keep this recorder's address, so it must stay in place for as long as the
    // network may notify. The format name is captured by copy because the loop variable ends with
    // each round.
    explicit Recorder(AdNetwork& ads) {
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}) {
            std::string n = AdFormatName(f);
            AdEvents e;
            e.loaded = [this, n](const AdInfo& i) { Add(n + " loaded " + i.adUnitId); };
            e.loadFailed = [this, n](const std::string& id, const AdError& err) {
                Add(n + " load failed " + id + " " + std::to_string(err.code));
            };
            e.displayed = [this, n](const AdInfo& i) { Add(n + " displayed placement=" + i.placement); };
            e.displayFailed = [this, n](const AdInfo&, const AdError& err) {
                Add(n + " display failed " + std::to_string(err.code));
            };
            e.clicked = [this, n](const AdInfo&) { Add(n + " clicked"); };
            e.hidden = [this, n](const AdInfo& i) { Add(n + " hidden placement=" + i.placement); };
            e.rewardReceived = [this, n](const AdInfo&, const AdReward&) { Add(n + " reward"); };
            e.revenuePaid = [this, n](const AdInfo& i) {
                revenue.push_back(i);
                Add(n + " revenue");
            };
            ads.SetEvents(f, e);
        }
    }
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
    // Keeps the whole AdInfo, since the text line says only that revenue came. Take does not clear
    // it, so it grows over the test.
    std::vector<AdInfo> revenue;
};

// Real time passing, in frames of 0.1 s.
void Pass(AdNetwork& ads, double seconds) {
    // Rounding keeps the frame count right when the product falls just beside a whole number: 2.9
    // s is 29 frames. Times finer than a frame do not survive: 0.25 s becomes 3 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) ads.Update(0.1);
}

using Lines = std::vector<std::string>;

class LocalAdNetworkTest : public ::testing::Test {
  protected:
    // Uses up exactly the 0.5 s start delay. A failing ASSERT leaves only this helper, not the
    // test that called it. Lines recorded up to here are dropped, so tests begin with an empty
    // recorder.
    void Start() {
        bool ready = false;
        ads_.Initialize(kKey, "user-1", [&] { ready = true; });
        Pass(ads_, 0.5);
        ASSERT_TRUE(ready);
        rec_.Take();
    }
    // Must be declared before rec_, whose constructor registers handlers on it.
    LocalAdNetwork ads_{Ads(), Behaviour()};
    Recorder rec_{ads_};
};

TEST_F(LocalAdNetworkTest, StartsOnlyWithTheConfiguredKeyAndAfterItsDelay) {
    LogCapture log;
    // A load before the start is answered with failure -22 and not kept for later, unlike a banner
    // created early, which loads once the network is up.
    ads_.Load(kInter);
    ads_.Initialize("wrong", "user-1", [] {});
    Pass(ads_, 2);
    EXPECT_FALSE(ads_.isInitialized());
    EXPECT_EQ(rec_.Take(), (Lines{"interstitial load failed " + kInter + " -22"}));
    // The rejected key must not show up in the log.
    EXPECT_FALSE(log.Contains("wrong"));
    bool ready = false;
    ads_.Initialize(kKey, "user-1", [&] { ready = true; });
    // Four frames are one short of the 0.5 s delay and the fifth completes it. The 2 s that passed
    // after the refused key do not count towards it.
    Pass(ads_, 0.4);
    EXPECT_FALSE(ready);
    Pass(ads_, 0.1);
    EXPECT_TRUE(ready);
    EXPECT_EQ(ads_.userId(), "user-1");
}

TEST_F(LocalAdNetworkTest, ScriptedModeDrivesEachNotificationInOrder) {
    Start();
    // Scripts queue up per format and each load takes the next one. The first fails after 2.0 s,
    // the second succeeds after 0.5 s, both in place of the configured 1.0 s.
    ads_.ScriptLoad(AdFormat::Interstitial, {false, 2.0});
    ads_.ScriptLoad(AdFormat::Interstitial, {true, 0.5});
    ads_.Load(kInter);
    Pass(ads_, 1.9);
    EXPECT_TRUE(rec_.Take().empty());
    Pass(ads_, 0.1);
    EXPECT_EQ(rec_.Take(), (Lines{"interstitial load failed " + kInter + " 204"}));
    ads_.Load(kInter);
    Pass(ads_, 0.5);
    EXPECT_EQ(rec_.Take(), (Lines{"interstitial loaded " + kInter}));
    EXPECT_TRUE(ads_.IsReady(kInter));

    // The last value places a click 1.0 s into the ad, which is why the first second already
    // yields three lines.
    ads_.ScriptShow(AdFormat::Interstitial, {AdShowScript::Outcome::WatchToEnd, 0, 1.0});
    ads_.Show(kInter, "EndGame");
    // Show takes the ad at once, before any frame has run.
    EXPECT_FALSE(ads_.IsReady(kInter));
    Pass(ads_, 1.0);
    EXPECT_EQ(rec_.Take(), (Lines{"interstitial displayed placement=EndGame", "interstitial revenue",
                                  "interstitial clicked"}));
    ASSERT_EQ(rec_.revenue.size(), 1u);
    EXPECT_DOUBLE_EQ(rec_.revenue[0].revenue, 0.01);
    EXPECT_EQ(rec_.revenue[0].networkName, "Local");
    EXPECT_EQ(rec_.revenue[0].adUnitId, kInter);
    EXPECT_EQ(rec_.revenue[0].placement, "EndGame");
    EXPECT_EQ(rec_.revenue[0].format, AdFormat::Interstitial);
    // With the second already passed this makes 5 s, the full interstitial length. A scripted
    // watch to the end closes the ad by itself, with no call to CloseFullScreenAd.
    Pass(ads_, 4.0);
    EXPECT_EQ(rec_.Take(), (Lines{"interstitial hidden placement=EndGame"}));
    EXPECT_EQ(ads_.fullScreenAd(), nullptr);

    // Rewarded: watched to the end, closed early, failing to display.
    ads_.ScriptShow(AdFormat::Rewarded, {AdShowScript::Outcome::WatchToEnd});
    // Closes at 4 s of 10, so revenue is still paid but no reward is given.
    ads_.ScriptShow(AdFormat::Rewarded, {AdShowScript::Outcome::CloseEarly, 4.0});
    ads_.ScriptShow(AdFormat::Rewarded, {AdShowScript::Outcome::DisplayFailure});
    Lines expected[] = {
        {"rewarded displayed placement=X3 Gold", "rewarded revenue", "rewarded reward",
         "rewarded hidden placement=X3 Gold"},
        {"rewarded displayed placement=X3 Gold", "rewarded revenue", "rewarded hidden placement=X3 Gold"},
        {"rewarded display failed -1"},
    };
    // Each round uses up the next of the three scripts queued above, so the expected lists must
    // stand in the same order.
    for (const Lines& lines : expected) {
        ads_.Load(kRewarded);
        Pass(ads_, 1.0);
        EXPECT_EQ(rec_.Take(), (Lines{"rewarded loaded " + kRewarded}));
        ads_.Show(kRewarded, "X3 Gold");
        // Eleven seconds outlast the 10 s ad, so the hidden line falls in this round and not the
        // next.
        Pass(ads_, 11.0);
        EXPECT_EQ(rec_.Take(), lines);
    }
    // The failed display in the last round used its ad up, hence -24 here.
    ads_.Show(kRewarded, "X3 Gold");  // nothing loaded
    // An id that is not in the settings has no format of its own; its failure, -5, arrives through
    // the interstitial handlers.
    ads_.Show("ffffffffffffffff", "x");
    Pass(ads_, 0.1);
    EXPECT_EQ(rec_.Take(), (Lines{"rewarded display failed -24", "interstitial display failed -5"}));
}

TEST_F(LocalAdNetworkTest, PlayerClosesWhenAllowedAndAnEarlyCloseEarnsNoReward) {
    Start();
    ads_.Load(kInter);
    ads_.Load(kRewarded);
    Pass(ads_, 1.0);
    rec_.Take();
    ads_.Show(kInter, "Revive");
    Pass(ads_, 2.9);
    const FullScreenAdState* st = ads_.fullScreenAd();
    ASSERT_NE(st, nullptr);
    // The interstitial lasts 5 s, so 5 - 2.9 leaves 2.1. A tolerance is needed because 29 steps of
    // 0.1 add up with rounding errors.
    EXPECT_NEAR(st->timeLeft(), 2.1, 1e-9);
    EXPECT_FALSE(st->canClose());
    // At 2.9 s the close is refused and the ad stays up; one more frame reaches the 3 s limit.
    EXPECT_FALSE(ads_.CloseFullScreenAd());
    ads_.Show(kRewarded, "Start Bigger");  // one full-screen ad at a time
    Pass(ads_, 0.1);
    EXPECT_TRUE(ads_.fullScreenAd()->canClose());
    EXPECT_TRUE(ads_.CloseFullScreenAd());
    Pass(ads_, 0.1);
    EXPECT_EQ(rec_.Take(), (Lines{"interstitial displayed placement=Revive", "interstitial revenue",
                                  "rewarded display failed -23", "interstitial hidden placement=Revive"}));

    // The Show refused with -23 while the interstitial was up did not cost the rewarded ad, so it
    // can be shown now without a new load.
    ASSERT_TRUE(ads_.IsReady(kRewarded));
    ads_.Show(kRewarded, "Start Bigger");
    Pass(ads_, 9.9);
    // One frame short of 10 s the ad does not count as watched, so closing it brings no reward.
    EXPECT_FALSE(ads_.fullScreenAd()->watched);
    EXPECT_TRUE(ads_.CloseFullScreenAd());  // a rewarded ad may be left at any time
    Pass(ads_, 0.1);
    EXPECT_EQ(rec_.Take(), (Lines{"rewarded displayed placement=Start Bigger", "rewarded revenue",
                                  "rewarded hidden placement=Start Bigger"}));

    ads_.Load(kRewarded);
    Pass(ads_, 1.0);
    ads_.Show(kRewarded, "Revive_Survival");
    Pass(ads_, 10.0);
    // A hundred steps of 0.1 do not sum to exactly 10 in doubles, so these two checks also need
    // the end of the ad to be reached in spite of rounding.
    EXPECT_TRUE(ads_.fullScreenAd()->watched);
    EXPECT_EQ(ads_.fullScreenAd()->timeLeft(), 0);
    Pass(ads_, 3.0);  // a watched ad waits for the player
    EXPECT_TRUE(ads_.CloseFullScreenAd());
    Pass(ads_, 0.1);
    EXPECT_EQ(rec_.Take(),
              (Lines{"rewarded loaded " + kRewarded, "rewarded displayed placement=Revive_Survival",
                     "rewarded revenue", "rewarded reward", "rewarded hidden placement=Revive_Survival"}));
}

TEST_F(LocalAdNetworkTest, HandlersMayLoadTheNextAdAndAppOpenAdsWorkTheSameWay) {
    Start();
    AdEvents e;
    e.loaded = [&](const AdInfo&) { rec_.Add("app_open loaded"); };
    e.hidden = [&](const AdInfo&) {
        rec_.Add("app_open hidden");
        // Loads from inside a notification, so the network must accept calls while it is
        // notifying.
        ads_.Load(kAppOpen);
    };
    // Replaces the recorder's whole set for this format. The handlers left empty here are why no
    // displayed or revenue lines are expected below.
    ads_.SetEvents(AdFormat::AppOpen, e);
    ads_.Load(kAppOpen);
    Pass(ads_, 1.0);
    // The script closes the ad at 2.5 s; the next load, asked for by the hidden handler, then
    // takes its usual 1.0 s.
    ads_.ScriptShow(AdFormat::AppOpen, {AdShowScript::Outcome::CloseEarly, 2.5});
    ads_.Show(kAppOpen, "");
    Pass(ads_, 2.5);
    Pass(ads_, 1.0);
    EXPECT_EQ(rec_.Take(), (Lines{"app_open loaded", "app_open hidden", "app_open loaded"}));
    EXPECT_TRUE(ads_.IsReady(kAppOpen));
}

TEST(LocalAdNetwork, FillRateAndNetworkDecideLoads) {
    struct Case {
        double fill;
        // At a fill rate of 0.5, 200 loads give 100 on average with a standard deviation of about
        // 7, so 80 to 120 leaves nearly three deviations on either side.
        int minLoaded, maxLoaded;
    } cases[] = {{0.0, 0, 0}, {1.0, 200, 200}, {0.5, 80, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        AdNetworkSettings b = Behaviour();
        b.fillRate = c.fill;
        b.initSeconds = 0;
        LocalAdNetwork ads(Ads(), b);
        int loaded = 0, failed = 0;
        AdEvents e;
        e.loaded = [&](const AdInfo&) { ++loaded; };
        e.loadFailed = [&](const std::string&, const AdError& err) {
            EXPECT_EQ(err.code, LocalAdNetwork::kNoFill);
            ++failed;
        };
        ads.SetEvents(AdFormat::Interstitial, e);
        ads.Initialize(kKey, "u", [] {});
        ads.Update(0.1);
        for (int i = 0; i < 200; ++i) {
            ads.Load(kInter);
            // One step as long as the load latency settles each request before the next is made.
            ads.Update(1.0);
            if (ads.IsReady(kInter)) {
                // A display failure uses the ad up without opening it. A normal show would leave a
                // full-screen ad up for seconds and refuse the later ones.
                ads.ScriptShow(AdFormat::Interstitial, {AdShowScript::Outcome::DisplayFailure});
                ads.Show(kInter, "");  // uses it up
            }
        }
        // Each request must be answered once, as loaded or as failed.
        EXPECT_EQ(loaded + failed, 200);
        EXPECT_GE(loaded, c.minLoaded);
        EXPECT_LE(loaded, c.maxLoaded);
    }
    bool online = false;
    AdNetworkSettings b = Behaviour();
    b.initSeconds = 0;
    // The network calls this function again for later loads, so changing the variable is enough to
    // go online.
    LocalAdNetwork offline(Ads(), b, [&] { return online; });
    Recorder rec(offline);
    offline.Initialize(kKey, "u", [] {});
    offline.Update(0.1);
    offline.Load(kInter);
    // Being offline is reported within one frame, without waiting out the 1.0 s latency.
    offline.Update(0.1);
    EXPECT_EQ(rec.Take(), (Lines{"interstitial load failed " + kInter + " -1009"}));
    online = true;
    offline.Load(kInter);
    offline.Update(1.0);
    EXPECT_TRUE(offline.IsReady(kInter));
}

TEST(LocalAdNetwork, WatchedAdsCloseThemselvesWhenAutoCloseIsSet) {
    AdNetworkSettings b = Behaviour();
    b.autoClose = true;
    LocalAdNetwork ads(Ads(), b);
    Recorder rec(ads);
    ads.Initialize(kKey, "u", [] {});
    Pass(ads, 0.5);
    ads.Load(kRewarded);
    Pass(ads, 1.0);
    ads.Show(kRewarded, "Select Ability");
    // Exactly the ad's length: with autoClose the hidden line comes without a call to
    // CloseFullScreenAd, where the fixture's network would keep the ad up.
    Pass(ads, 10.0);
    EXPECT_EQ(rec.Take(),
              (Lines{"rewarded loaded " + kRewarded, "rewarded displayed placement=Select Ability",
                     "rewarded revenue", "rewarded reward", "rewarded hidden placement=Select Ability"}));
}

TEST_F(LocalAdNetworkTest, BannerLoadsAfterStartAndPaysPerImpressionWhileShown) {
    ads_.CreateBanner(kBanner, BannerPosition::BottomCenter, Color{0, 0, 0, 1});
    ads_.ShowBanner(kBanner);
    Start();  // created before the network was ready: it loads now
    Pass(ads_, 1.0);
    EXPECT_EQ(rec_.Take(),
              (Lines{"banner loaded " + kBanner, "banner displayed placement=", "banner revenue"}));
    ASSERT_NE(ads_.banner(), nullptr);
    EXPECT_TRUE(ads_.banner()->loaded);
    EXPECT_EQ(ads_.banner()->position, BannerPosition::BottomCenter);
    // One refresh interval of 30 s brings one more impression, with its own revenue.
    Pass(ads_, 30.0);
    EXPECT_EQ(rec_.Take(), (Lines{"banner displayed placement=", "banner revenue"}));
    ads_.HideBanner(kBanner);
    // Two more intervals pass while hidden and add nothing, so the count below stays at 2.
    Pass(ads_, 60.0);
    EXPECT_TRUE(rec_.Take().empty());
    EXPECT_EQ(ads_.banner()->impressions, 2);
}

}  // namespace
}  // namespace vantorel
