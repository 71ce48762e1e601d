#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/application.h"

namespace vantorel {

// The ad unit ids of one phone platform. Interstitial, rewarded and banner ids are 16 hexadecimal
// digits; the app-open id is "ca-app-pub-" + 16 digits + "/" + 10 digits. Empty = not configured.
struct AdUnitIds {
    std::string interstitial;
    std::string rewarded;
    std::string banner;
    std::string appOpen;
};

struct AdSettings {
    // 86 letters, digits, '-' or '_'. Never written to the log.
    std::string mediationKey;
    AdUnitIds android;
    AdUnitIds ios;
    const AdUnitIds& For(bool isIOS) const { return isIOS ? ios : android; }
};

// How the local ad network behaves: it stands in for the ad-mediation, app-open and attribution
// services on the desktop. Times in seconds of real time, revenue in US dollars per impression.
struct AdNetworkSettings {
    std::string networkName = "Local";
    std::string countryCode = "US";  // two capital letters
    double initSeconds = 0.5;
    double loadLatencySeconds = 1.0;
    double fillRate = 1.0;  // 0..1: share of loads that get an ad
    double interstitialSeconds = 5.0;
    double interstitialCloseAfterSeconds = 3.0;  // the close button appears after this
    double rewardedSeconds = 15.0;               // watched to the end = reward
    double appOpenSeconds = 5.0;
    double appOpenCloseAfterSeconds = 2.0;
    double bannerRefreshSeconds = 30.0;
    double revenueInterstitial = 0.0;
    double revenueRewarded = 0.0;
    double revenueBanner = 0.0;
    double revenueAppOpen = 0.0;
    uint64_t seed = 0;       // 0: a new seed each run
    bool autoClose = false;  // a watched full-screen ad closes by itself (headless runs)
};

struct WebTimeSettings {
    std::string dateHeaderUrl;     // a large public site whose answers carry the "date" header
    std::string worldTimeBaseUrl;  // a world-time JSON service; the game asks its "/api/ip"
    double timeoutSeconds = 3.0;
    // Empty when the service is not configured.
    std::string worldTimeUrl() const;
};

struct RemoteConfigSettings {
    std::string url;  // answers with one JSON object of key → value; empty = offline
    double timeoutSeconds = 5.0;
};

struct StorePageSettings {
    // "{appId}" in either address is replaced by the application identifier.
    std::string android;
    std::string ios;
    std::string For(RuntimePlatform platform, const std::string& appIdentifier) const;
};

enum class ReachabilitySetting { Probe, NotReachable, CarrierData, LocalNetwork };

struct NotificationSettings {
    bool desktop = true;                   // show due reminders through the desktop's service
    std::string notifier = "notify-send";  // program, found on PATH
    std::string appName = "Vantorel";
};

struct HttpSettings {
    size_t maxBodyBytes = 4u << 20;  // answers above this are cut off with an error
};

// The build settings left to configuration, read once at start from assets/settings.json and then,
// key by key, from settings.json in the data folder. A value of the wrong type or form is reported
// with the file and the key (never the value: some are keys) and the earlier value stays.
class Settings {
  public:
    AdSettings ads;
    AdNetworkSettings adNetwork;
    WebTimeSettings webTime;
    RemoteConfigSettings remoteConfig;
    StorePageSettings storePage;
    std::string debugConsoleName;  // empty: no player name opens the debug console
    ReachabilitySetting reachability = ReachabilitySetting::Probe;
    NotificationSettings notifications;
    std::string opener = "xdg-open";  // the desktop's opener for addresses and files
    HttpSettings http;

    // `overrideFile` may be missing (the usual case); `baseFile` should exist.
    static Settings Load(const std::string& baseFile, const std::string& overrideFile);
    // Reads one more file over the current values; returns the number of problems reported.
    int Apply(const std::string& file, bool mustExist);
    // The same from a file's text; `file` names it in messages.
    int ApplyText(const std::string& file, std::string_view text);

    // Both files merged, for settings that other parts of the game own (they check their types).
    const nlohmann::json& document() const { return document_; }
    int problemCount() const { return problems_; }

  private:
    nlohmann::json document_ = nlohmann::json::object();
    int problems_ = 0;
};

}  // namespace vantorel
