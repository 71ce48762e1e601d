/*
 * Reports ad income to the analytics service in two ways. SendEvent first logs the impression with
 * its own revenue, then adds that revenue to a running total kept per ad format in PlayerPrefs.
 * The total goes out as a second event once it reaches the configured minimum or enough days have
 * passed since the stored time; after that the total returns to zero and a new time is stored.
 */
#include "game/services/analytics_revenue_ads.h"

#include <vector>

#include "engine/core/log.h"
#include "game/common/date_time.h"
#include "game/common/platform_access.h"
#include "game/data/data_loader.h"
#include "platform/analytics_service.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

AnalyticsService* installedService = nullptr;

// An installed service takes precedence over the platform's; the result is null when there is
// neither, and Send checks for that.
AnalyticsService* Service() {
    if (installedService) return installedService;
    PlatformServices* platform = CurrentPlatform();
    return platform ? &platform->analytics() : nullptr;
}

std::string RevenueKey(RevenueAdFormat type) {
    return std::string("revenueAd") + AnalyticsRevenueAds::FormatName(type);
}

std::string TimeKey(RevenueAdFormat type) {
    return std::string("time_login_check_rev") + AnalyticsRevenueAds::FormatName(type);
}

}  // namespace

void AnalyticsRevenueAds::SetService(AnalyticsService* service) {
    installedService = service;
}

// The names are also part of the PlayerPrefs keys, so changing one would leave behind the totals
// and times already stored.
const char* AnalyticsRevenueAds::FormatName(RevenueAdFormat type) {
    return type == RevenueAdFormat::interstitial ? "interstitial" : "video_rewarded";
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, RevenueAdFormat type) {
    SendEventRealtime(data, type);
    SendEventThreshold(data, type);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data, RevenueAdFormat) {
    Send("ad_impression_rocket", data, data.Revenue);
}

void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& data, RevenueAdFormat type) {
    const double total = GetRevenueCache(type) + data.Revenue;
    const std::string last = GetTimeLogin(type);
    // The total is held back only while it is below the minimum and the days are not up. The casts
    // drop any fraction of the limits, so a minimum of 2.7 acts as 2.
    if (!CheckConditionDay(last, static_cast<int>(DataLoader::config_max_day_send_revenue)) &&
        total < static_cast<double>(static_cast<int>(DataLoader::min_value_revenue))) {
        SetRevenueCache(type, total);
        PlayerPrefs::Save();
        return;
    }
    Send("ad_impression_threshold", data, total);
    SetRevenueCache(type, 0);
    SetTimeLogin(type, DateTime::Now().ToText());
    PlayerPrefs::Save();
}

double AnalyticsRevenueAds::GetRevenueCache(RevenueAdFormat type) {
    return static_cast<double>(PlayerPrefs::GetFloat(RevenueKey(type), 0.0f));
}

void AnalyticsRevenueAds::SetRevenueCache(RevenueAdFormat type, double rev) {
    PlayerPrefs::SetFloat(RevenueKey(type), static_cast<float>(rev));
}

std::string AnalyticsRevenueAds::GetTimeLogin(RevenueAdFormat type) {
    return PlayerPrefs::GetString(TimeKey(type), DateTime::Now().ToText());
}

void AnalyticsRevenueAds::SetTimeLogin(RevenueAdFormat type, const std::string& time) {
    PlayerPrefs::SetString(TimeKey(type), time);
}

bool AnalyticsRevenueAds::CheckConditionDay(const std::string& stringTimeCheck, int maxDays) {
    if (stringTimeCheck.empty()) return false;
    std::optional<DateTime> when = DateTime::Parse(stringTimeCheck);
    // A stored time that cannot be read counts as due, and the send then replaces it with the
    // current time.
    if (!when) return true;
    DateTime midnight = *when;
    // Days count from the start of the stored day: 23:00 stored and 01:00 the next day make 25
    // hours, about 1.04 days, so a limit of 1 is met after two hours.
    midnight.hour = midnight.minute = midnight.second = 0;
    const double days =
        static_cast<double>(DateTime::Now().TotalSeconds() - midnight.TotalSeconds()) / 86400.0;
    return days >= static_cast<double>(maxDays);
}

void AnalyticsRevenueAds::Send(const char* event, const ImpressionData& data, double value) {
    AnalyticsService* service = Service();
    if (!service) {
        Log::Warning("Ad revenue: no analytics service; {} of {} USD is not reported", event, value);
        return;
    }
    const std::vector<AnalyticsParameter> params = {
        {"ad_platform", std::string(kAdPlatform)},
        {"ad_source", data.NetworkName},
        {"ad_unit_name", data.AdUnitIdentifier},
        {"currency", std::string("USD")},
        {"value", value},
        {"placement", data.Placement},
        {"country_code", data.CountryCode},
        {"ad_format", data.AdFormat},
    };
    service->LogEvent(event, params);
}

}  // namespace vantorel
