#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "game/services/impression_data.h"
#include "platform/ad_network.h"
#include "platform/settings.h"

namespace vantorel {

class AttributionService;
class Device;

// The one owner of the in-game ads: interstitials between screens, rewarded videos and the
// banner, on the platform's ad network. It keeps one interstitial and one rewarded video loaded
// (failed loads are retried after 2, 4, 8 … 64 s of game time), keeps interstitials at least 30 s
// apart from each other and from the last rewarded video, counts shown interstitials in the save
// record, and reports every step to analytics and attribution. Screens never talk to the ad network
// themselves. Lives in the start-up scene and survives scene loads; reached through `Ins`.
//
// Every caller gets exactly one answer: an interstitial's continuation runs once, whatever
// happens (shown and closed, display failure, none loaded, held back by pacing, an error); a
// rewarded call gets exactly one of its two callbacks, and a call made while a video is on screen
// gets its failure at once. A notification that arrives with nothing waiting for it runs nothing.
class AdsManager : public Component {
  public:
    static inline AdsManager* Ins = nullptr;
    // Seconds that must pass after an interstitial or a rewarded video before the next interstitial.
    static constexpr float kPacingSeconds = 30.0f;
    static constexpr int kMaxRetryExponent = 6;  // retries wait at most 2^6 = 64 s

    bool isBannerShowing = false;              // ShowBanner has been asked for
    int interstitialRetryAttempt = 0;          // failed interstitial loads in a row
    int rewardedRetryAttempt = 0;              // failed rewarded loads in a row
    float timeWatchAds = 30;                   // game seconds since the last rewarded video closed
    float timeWatchAdsInter = 30;              // game seconds since the last interstitial was shown or closed
    std::function<void()> OnRewardAds_Finish;  // success callback of the video on screen
    std::function<void()> OnRewardAds_Fail;    // failure callback of the video on screen
    std::function<void()> OnInter_Finish;      // continuation of the interstitial on screen
    bool recieveReward = false;                // the video on screen has earned its reward
    bool showingVideoAds = false;  // a rewarded video is on screen (the app-open ads also clear it)
    bool isIOS = false;            // true selects the iOS ad unit ids

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the ad network; called once by the start-up load, right after the user properties.
    void OnStart();
    // Shows an interstitial if pacing allows and one is loaded. `OnFinish` (may be empty) runs
    // once, when the game may go on: at once, or when the interstitial closes or fails to show.
    // The placement is passed to the ad network.
    void ShowInterstitial(const std::string& placement, std::function<void()> OnFinish);
    bool IsLoadInterstitial() const;
    // Whether a rewarded video is ready (screens grey out their video buttons otherwise).
    bool isRewardedVideoAvailable() const;
    // Starts a rewarded video: true when it started; `OnFinish` then runs if it is watched to the
    // end, else `OnFail`. False when none is ready, one is already on screen, or it could not
    // start; `OnFail` has then already run. Either callback may be empty.
    bool ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish,
                        std::function<void()> OnFail);
    // Shows the banner at the bottom centre (once the ad network is up, if asked earlier).
    void ShowBanner();
    void LoadInterstitial();
    void LoadRewardedAd();

    // Ad unit ids of the current platform.
    const AdUnitIds& units() const { return adSettings_.For(isIOS); }
    AdNetwork* network() const { return network_; }

  private:
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();

    void OnInterstitialLoaded(const AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& adUnitId, const AdError& error);
    void OnInterstitialDisplayed(const AdInfo& info);
    void OnInterstitialDisplayFailed(const AdInfo& info, const AdError& error);
    void OnInterstitialClicked(const AdInfo& info);
    void OnInterstitialHidden(const AdInfo& info);
    void OnInterstitialRevenuePaid(const AdInfo& info);

    void OnRewardedLoaded(const AdInfo& info);
    void OnRewardedLoadFailed(const std::string& adUnitId, const AdError& error);
    void OnRewardedDisplayed(const AdInfo& info);
    void OnRewardedDisplayFailed(const AdInfo& info, const AdError& error);
    void OnRewardedClicked(const AdInfo& info);
    void OnRewardedHidden(const AdInfo& info);
    void OnRewardedReceivedReward(const AdInfo& info, const AdReward& reward);
    void OnRewardedRevenuePaid(const AdInfo& info);

    // Schedules the next load of a kind after the back-off for its failure count (game time);
    // a retry still waiting is replaced, so one chain of retries runs per kind.
    void ScheduleRetry(bool interstitial);
    Routine RetryLoad(bool interstitial, float delay);
    // The revenue reporter's entry point.
    void SendRevenue(const ImpressionData& data, RevenueAdFormat format);
    ImpressionData Impression(const AdInfo& info, const char* format) const;
    void SendAttribution(const std::string& name, const std::map<std::string, std::string>& values);
    // Runs and forgets a callback; what it throws is logged, never passed on.
    static void RunOnce(std::function<void()>& callback, const char* what);

    AdNetwork* network_ = nullptr;
    AttributionService* attribution_ = nullptr;
    Device* device_ = nullptr;
    AdSettings adSettings_;
    bool started_ = false;
    bool interstitialPending_ = false;  // shown and not yet closed or failed
    bool rewardedPending_ = false;      // started and not yet closed or failed
    Coroutine interstitialRetry_;
    Coroutine rewardedRetry_;
};

}  // namespace vantorel
