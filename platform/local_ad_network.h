#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "platform/ad_network.h"
#include "platform/settings.h"

namespace vantorel {

// What the next load of a format does, in the scripted mode of the local ad network.
struct AdLoadScript {
    bool fill = true;
    double latencySeconds = -1;  // below 0: the settings' latency
    std::string error = "No fill";
};

// What the player does with the next full-screen ad of a format, in the scripted mode.
struct AdShowScript {
    enum class Outcome {
        WatchToEnd,      // plays to the end (rewarded: reward), then closes
        CloseEarly,      // closed at closeAtSeconds, before the end: no reward
        DisplayFailure,  // never appears
    };
    Outcome outcome = Outcome::WatchToEnd;
    double closeAtSeconds = 0;
    double clickAtSeconds = -1;  // below 0: no click
    std::string error = "The ad could not be displayed";
};

// The desktop's stand-in for the ad-mediation and app-open ad services: ads "load" after the
// settings' latency and fill at the settings' rate; a full-screen ad stays on screen for its
// duration (the game's UI draws it from fullScreenAd()), can be closed after its close delay, and
// a rewarded ad grants its reward only when watched to the end. Scripts queued with ScriptLoad and
// ScriptShow decide the next loads and shows of a format instead of chance and the player, so
// tests run exactly. `isOnline` (optional) is asked before each load.
class LocalAdNetwork : public AdNetwork {
  public:
    // Error codes of the notifications.
    static constexpr int kNoFill = 204;
    static constexpr int kNoNetwork = -1009;
    static constexpr int kUnknownUnit = -5;
    static constexpr int kNotInitialized = -22;
    static constexpr int kAnotherAdShowing = -23;
    static constexpr int kNotReady = -24;
    static constexpr int kScriptedFailure = -1;

    LocalAdNetwork(const AdSettings& ads, const AdNetworkSettings& behaviour,
                   std::function<bool()> isOnline = {});

    void Initialize(const std::string& sdkKey, const std::string& userId,
                    std::function<void()> onInitialized) override;
    bool isInitialized() const override { return initialized_; }
    const std::string& countryCode() const override { return behaviour_.countryCode; }
    void SetEvents(AdFormat format, AdEvents events) override { events_[format] = std::move(events); }
    void Load(const std::string& adUnitId) override;
    bool IsReady(const std::string& adUnitId) const override;
    void Show(const std::string& adUnitId, const std::string& placement) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position, Color background) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void Update(double realSeconds) override;
    const FullScreenAdState* fullScreenAd() const override { return showing_ ? &showing_->state : nullptr; }
    bool CloseFullScreenAd() override;
    void ClickFullScreenAd() override;
    const BannerState* banner() const override { return banner_ ? &banner_->state : nullptr; }

    void ScriptLoad(AdFormat format, AdLoadScript script) {
        loadScripts_[format].push_back(std::move(script));
    }
    void ScriptShow(AdFormat format, AdShowScript script) {
        showScripts_[format].push_back(std::move(script));
    }
    const std::string& userId() const { return userId_; }
    // The format of a unit id from the settings (either platform's); nullopt for an unknown id.
    std::optional<AdFormat> FormatOf(const std::string& adUnitId) const;

  private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        std::string id;
        AdFormat format;
        UnitState state = UnitState::Idle;
        double loadLeft = 0;
        bool willFill = false;
        std::string failMessage;
    };
    struct Showing {
        FullScreenAdState state;
        std::optional<AdShowScript> script;
        bool clicked = false;
    };
    struct Banner {
        BannerState state;
        bool loading = false;
        double loadLeft = 0;
        bool willFill = false;
        double refreshLeft = 0;
        bool displayed = false;
    };

    Unit* FindUnit(const std::string& adUnitId);
    // Decides fill and latency of a new load from the script or the settings.
    void StartLoad(AdFormat format, bool& willFill, double& loadLeft, std::string& failMessage);
    AdInfo Info(AdFormat format, const std::string& unitId, const std::string& placement = "") const;
    double RevenueOf(AdFormat format) const;
    void UpdateShowing(double dt);
    void UpdateBanner(double dt);
    void Close();
    void Click();
    void Raise(std::function<void()> notification) { queue_.push_back(std::move(notification)); }
    // The handlers of a format, looked up when the notification runs (they may change meanwhile).
    const AdEvents& EventsOf(AdFormat format) { return events_[format]; }

    AdSettings ads_;
    AdNetworkSettings behaviour_;
    std::function<bool()> isOnline_;
    Rng rng_;
    bool initialized_ = false;
    bool initializing_ = false;
    double initLeft_ = 0;
    std::function<void()> onInitialized_;
    std::string userId_;
    std::map<AdFormat, AdEvents> events_;
    std::vector<Unit> units_;  // in the order they were first loaded
    std::optional<Showing> showing_;
    std::optional<Banner> banner_;
    std::map<AdFormat, std::deque<AdLoadScript>> loadScripts_;
    std::map<AdFormat, std::deque<AdShowScript>> showScripts_;
    std::deque<std::function<void()>> queue_;  // notifications raised, not yet delivered
};

}  // namespace vantorel
