/*
 * Feeds ad impressions to the revenue reporter and checks which analytics events come out and what
 * is kept in the preferences. The reporter is reached through static calls, so the fixture swaps
 * the preference store, the analytics service and the clock before every test and takes them out
 * again afterwards. Tests move the clock by assigning the fixture's time, send an impression, then
 * look at the recorded events, the cached totals and the stored text.
 */
#include "game/services/analytics_revenue_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/common/date_time.h"
#include "game/data/data_loader.h"
#include "platform/analytics_service.h"
#include "platform/memory_preference_store.h"
#include "platform/preference_store.h"

namespace vantorel {
namespace {

struct Sent {
    std::string name;
    std::vector<AnalyticsParameter> params;
    // A missing parameter gives -1, which no revenue here can equal. std::get throws if "value"
    // holds anything but a double, so the parameter's type is checked along the way.
    double value() const {
        for (const AnalyticsParameter& p : params)
            if (p.name == "value") return std::get<double>(p.value);
        return -1;
    }
    std::string text(const std::string& key) const {
        for (const AnalyticsParameter& p : params)
            if (p.name == key) return std::get<std::string>(p.value);
        return "?";
    }
};

class RecordingAnalytics : public AnalyticsService {
  public:
    using AnalyticsService::LogEvent;
    // Declaring this overload would hide the base class's other LogEvent forms; the
    // using-declaration above keeps them callable.
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        sent.push_back({name, parameters});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::vector<Sent> sent;
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.name == name) out.push_back(s);
        return out;
    }
};

class AnalyticsRevenueAdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::SetStore(std::make_shared<MemoryPreferenceStore>());
        AnalyticsRevenueAds::SetService(&analytics);
        // The provider reads the member at each call, so assigning `now` moves the clock. It
        // captures the fixture, so TearDown must clear it.
        DateTime::SetNowProvider([this] { return now; });
        DataLoader::config_max_day_send_revenue = 1;
        // With a minimum of 1, a total of 0.9 waits and 1.2 goes out.
        DataLoader::min_value_revenue = 1;
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, so the static pointer must not
        // outlive the test.
        AnalyticsRevenueAds::SetService(nullptr);
        DateTime::SetNowProvider({});
        PlayerPrefs::SetStore(nullptr);
    }
    static ImpressionData Impression(double revenue, const char* format = "interstitial") {
        ImpressionData d;
        d.CountryCode = "VN";
        d.NetworkName = "LocalAds";
        d.AdUnitIdentifier = "unit-1";
        d.Placement = "EndGame";
        d.Revenue = revenue;
        d.AdFormat = format;
        return d;
    }
    RecordingAnalytics analytics;
    // Four hours before midnight, so a window counted in calendar days gives other results than
    // one of 24 hours.
    DateTime now{2026, 3, 2, 20, 0, 0};
};

// Each impression goes out at once; the running total goes out when it reaches the minimum, and
// the two formats keep their own totals.
TEST_F(AnalyticsRevenueAdsTest, TheTotalGoesOutWhenItReachesTheMinimumPerFormat) {
    for (int i = 0; i < 3; ++i)
        AnalyticsRevenueAds::SendEvent(Impression(0.3), RevenueAdFormat::interstitial);
    EXPECT_EQ(analytics.Named("ad_impression_rocket").size(), 3u);
    EXPECT_TRUE(analytics.Named("ad_impression_threshold").empty());
    EXPECT_NEAR(AnalyticsRevenueAds::GetRevenueCache(RevenueAdFormat::interstitial), 0.9, 1e-6);

    // A shared total would be 0.9 + 0.5 = 1.4 and would go out here; kept apart, both stay below
    // 1.
    AnalyticsRevenueAds::SendEvent(Impression(0.5, "video_reward"), RevenueAdFormat::video_rewarded);
    EXPECT_NEAR(AnalyticsRevenueAds::GetRevenueCache(RevenueAdFormat::interstitial), 0.9, 1e-6);
    EXPECT_NEAR(AnalyticsRevenueAds::GetRevenueCache(RevenueAdFormat::video_rewarded), 0.5, 1e-6);

    // Moving the clock ties the stored time checked below to the sending impression, not to the
    // earlier ones.
    now = now.AddSeconds(60);
    AnalyticsRevenueAds::SendEvent(Impression(0.3), RevenueAdFormat::interstitial);
    std::vector<Sent> totals = analytics.Named("ad_impression_threshold");
    ASSERT_EQ(totals.size(), 1u);
    // The whole total is sent, 0.9 + 0.3 = 1.2, not just the minimum, and the cache then starts
    // again from zero.
    EXPECT_NEAR(totals[0].value(), 1.2, 1e-6);
    EXPECT_EQ(totals[0].text("ad_format"), "interstitial");
    EXPECT_EQ(totals[0].text("ad_source"), "LocalAds");
    EXPECT_EQ(totals[0].text("currency"), "USD");
    EXPECT_EQ(analytics.sent.back().params.size(), 8u);
    EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(RevenueAdFormat::interstitial), 0.0);
    EXPECT_EQ(PlayerPrefs::GetString("time_login_check_revinterstitial"), now.ToText());
    EXPECT_NEAR(PlayerPrefs::GetFloat("revenueAdvideo_rewarded"), 0.5f, 1e-6f);
}

// After a total went out, the day window counts from midnight of that day: the first impression
// of the next calendar day sends its total whatever its size; a stored time that does not read
// as a date sends it too.
TEST_F(AnalyticsRevenueAdsTest, TheDayWindowCountsFromMidnightAndAnUnreadableTimeSends) {
    AnalyticsRevenueAds::SendEvent(Impression(1.5), RevenueAdFormat::interstitial);  // 20:00 on day 1
    ASSERT_EQ(analytics.Named("ad_impression_threshold").size(), 1u);
    struct Case {
        DateTime at;
        bool sends;
    };
    // The total went out on 2 March, so the one-day window ends at 3 March 00:00. At 23:59:59 the
    // 0.01 is held back; one second later the next 0.01 is sent, though only about four hours have
    // passed.
    const Case cases[] = {{{2026, 3, 2, 23, 59, 59}, false}, {{2026, 3, 3, 0, 0, 0}, true}};
    for (const Case& c : cases) {
        now = c.at;
        size_t before = analytics.Named("ad_impression_threshold").size();
        AnalyticsRevenueAds::SendEvent(Impression(0.01), RevenueAdFormat::interstitial);
        EXPECT_EQ(analytics.Named("ad_impression_threshold").size() - before, c.sends ? 1u : 0u)
            << c.at.ToText();
    }

    // The clock still stands at 3 March 00:00, when a total has just gone out, so neither the
    // minimum nor the day window can cause this send; the unreadable text alone does.
    PlayerPrefs::SetString("time_login_check_revinterstitial", "3/4/2026 9:00 PM");
    size_t before = analytics.Named("ad_impression_threshold").size();
    AnalyticsRevenueAds::SendEvent(Impression(0.01), RevenueAdFormat::interstitial);
    EXPECT_EQ(analytics.Named("ad_impression_threshold").size(), before + 1);
    EXPECT_FALSE(AnalyticsRevenueAds::CheckConditionDay("", 1));
}

}  // namespace
}  // namespace vantorel
