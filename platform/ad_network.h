#pragma once

#include <functional>
#include <string>

#include "engine/core/types.h"

namespace vantorel {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };
// "interstitial", "rewarded", "banner", "app_open".
const char* AdFormatName(AdFormat format);

// The ad that a notification is about.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    std::string placement;  // as given to Show; empty for loads and banners
    double revenue = 0;     // US dollars; set in revenue notifications
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The notifications of one ad format; any may be left empty. They run inside AdNetwork::Update,
// on the thread that calls it (the main thread), in the order the ad network raised them.
struct AdEvents {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, const AdError&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&, const AdReward&)> rewardReceived;
    std::function<void(const AdInfo&)> revenuePaid;
};

enum class BannerPosition { TopCenter, BottomCenter };

// A full-screen ad on show, for the UI that draws it (a countdown, a close button).
struct FullScreenAdState {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    double duration = 0;    // seconds the ad plays
    double closeAfter = 0;  // seconds from the start after which the player may close it
    double elapsed = 0;     // seconds of real time on screen
    bool watched = false;   // played to the end; for a rewarded ad, the reward was granted
    double timeLeft() const { return !watched && duration > elapsed ? duration - elapsed : 0; }
    bool canClose() const { return watched || elapsed + 1e-6 >= closeAfter; }  // within a microsecond
};

struct BannerState {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    Color background{0, 0, 0, 1};
    bool loaded = false;
    bool visible = false;  // asked to be shown
    int impressions = 0;
};

// The ad-mediation service: interstitials, rewarded videos, app-open ads and a banner, each ad
// unit known by its id. Time runs only through Update, on real (unscaled) seconds.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // `onInitialized` runs from a later Update once the network is ready to load.
    virtual void Initialize(const std::string& sdkKey, const std::string& userId,
                            std::function<void()> onInitialized) = 0;
    virtual bool isInitialized() const = 0;
    virtual const std::string& countryCode() const = 0;
    virtual void SetEvents(AdFormat format, AdEvents events) = 0;

    // Requests an ad for the unit; ignored while one is loading or loaded.
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsReady(const std::string& adUnitId) const = 0;
    // Shows the loaded full-screen ad (which is then used up); a display failure otherwise.
    virtual void Show(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position, Color background) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // Moves the ad network on by this many seconds of real time and delivers its notifications.
    virtual void Update(double realSeconds) = 0;

    // The full-screen ad on show (null when none), for the UI.
    virtual const FullScreenAdState* fullScreenAd() const = 0;
    // The player pressed close; false (and nothing happens) while closing is not allowed yet.
    virtual bool CloseFullScreenAd() = 0;
    // The player pressed the ad.
    virtual void ClickFullScreenAd() = 0;
    virtual const BannerState* banner() const = 0;
};

}  // namespace vantorel
