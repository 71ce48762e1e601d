#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "game/common/date_time.h"
#include "platform/ad_network.h"

namespace vantorel {

// A loaded app-open ad, ready to show.
struct AppOpenAd {
    std::string adUnitId;
    std::string networkName;
};

// Shows full-screen app-open ads from the ad network's app-open unit: at start-up, when the
// screen manager's gate asks, and when the player comes back after being away from the game for
// long enough (the remote settings AOA_SwitchApps and AOA_SwitchApps_Seconds). It keeps one ad
// loaded and asks for the next as soon as one is used. An app-open ad never follows another ad
// closely: it needs 15 s since the last rewarded video closed, 15 s since the last interstitial,
// no video on screen, and 15 s since the last app-open ad (the game manager's clock, 30 at start).
//
// The app-open ads come from the same ad network as the other ads, which the ads manager starts
// with the mediation key at start-up; a load asked for before the network is up is sent as soon
// as it is (as the phone's app-open service queues it). Lives in the start-up scene and survives
// scene loads; reached through `Instance`. A second copy brought by a later scene destroys itself.
class AppOpenAdManager : public Component {
  public:
    static inline AppOpenAdManager* Instance = nullptr;
    static constexpr float kCappingSeconds = 15.0f;         // each of the capping clocks, seconds
    static constexpr float kShowAfterReturnSeconds = 0.5f;  // game time from the return to the show

    std::optional<AppOpenAd> ad;  // the ad ready to show; none once shown, failed or not yet loaded
    bool isShowingAd = false;     // set when the network reports the ad displayed, cleared on close
    DateTime switchAppsTime;      // local time the app last went to the background (start-up before)

    // An ad is loaded (its age is not considered).
    bool IsAdAvailable() const { return ad.has_value(); }
    // Shows the loaded ad when the capping rule allows.
    void ShowAdIfAvailable();
    // Requests a new ad for the app-open unit.
    void LoadAd();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The unit ads are asked for (empty when none is configured).
    const std::string& unitId() const { return unitId_; }
    // Whether an ad can ever load: an ad network and a configured unit.
    bool canLoad() const { return network_ && !unitId_.empty(); }
    // A load has been asked for and has not answered yet: an ad may still come. False once the
    // load has failed (nothing retries by itself), so whoever waits for an ad can stop at once.
    bool isLoadPending() const { return loadPending_; }

  private:
    void RegisterHandlers();
    void OnAdLoaded(const AdInfo& info);
    void OnAdLoadFailed(const std::string& adUnitId, const AdError& error);
    void OnAdDisplayed(const AdInfo& info);
    void OnAdClosed(const AdInfo& info);
    void OnAdFailedToPresent(const AdInfo& info, const AdError& error);
    void OnAdPaid(const AdInfo& info);

    AdNetwork* network_ = nullptr;
    std::string unitId_;
    bool initialized_ = false;  // the network has come up (logged once)
    bool loadWaiting_ = false;  // a load asked for before the network was up
    bool loadPending_ = false;  // see isLoadPending
};

}  // namespace vantorel
