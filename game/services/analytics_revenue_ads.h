#pragma once

#include <string>

#include "game/services/impression_data.h"

namespace vantorel {

class AnalyticsService;

// Turns every paid ad impression into analytics revenue events: "ad_impression_rocket" at once,
// and "ad_impression_threshold" through a per-format running total that is sent when it reaches
// DataLoader::min_value_revenue or when DataLoader::config_max_day_send_revenue days have passed
// since the last such event (counted from midnight of that day). The totals and the times of the
// last threshold events live in the preference store ("revenueAd" + format, a float; and
// "time_login_check_rev" + format, a "dd/MM/yyyy HH:mm:ss" local date-time text), so they carry
// over between runs. Both events go out in every build, debug builds included: they are the
// revenue figures, not play statistics.
class AnalyticsRevenueAds {
  public:
    // The ad mediation platform named in every event.
    static constexpr const char* kAdPlatform = "mediation";

    // The real-time event, then the running total. The ads manager calls it for each paid
    // impression with its format.
    static void SendEvent(const ImpressionData& data, RevenueAdFormat type);
    static void SendEventRealtime(const ImpressionData& data, RevenueAdFormat type);
    static void SendEventThreshold(const ImpressionData& data, RevenueAdFormat type);

    // The stored pair of a format: the running total (0 when absent) and the time text of the
    // last threshold event (now when absent).
    static double GetRevenueCache(RevenueAdFormat type);
    static void SetRevenueCache(RevenueAdFormat type, double rev);
    static std::string GetTimeLogin(RevenueAdFormat type);
    static void SetTimeLogin(RevenueAdFormat type, const std::string& time);

    // Whether `maxDays` whole days have passed from midnight of the date in `stringTimeCheck` to
    // now. An empty text: false; a text that is not a date-time (a store written by another
    // version): true, so the total goes out rather than waits forever.
    static bool CheckConditionDay(const std::string& stringTimeCheck, int maxDays);

    // "interstitial" or "video_rewarded": the keys' suffix.
    static const char* FormatName(RevenueAdFormat type);

    // Where the events go; the platform's analytics service unless a test installs another
    // (null restores it).
    static void SetService(AnalyticsService* service);

  private:
    static void Send(const char* event, const ImpressionData& data, double value);
};

}  // namespace vantorel
