// AdsManager: start-up, loading with back-off, pacing clocks, the banner and revenue hand-over.
// The interstitial and rewarded flows are in ads_manager_interstitial.cpp and
// ads_manager_rewarded.cpp.
#include "game/services/ads_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "game/common/platform_access.h"
#include "game/services/analytics_revenue_ads.h"
#include "platform/attribution_service.h"
#include "platform/device.h"
#include "platform/platform_services.h"

namespace vantorel {

namespace {

// A notification handler that calls `fn` on the manager while it lives. Handlers run inside the
// ad network's update, in the frame loop, so nothing they throw may leave them.
template <class... Args>
std::function<void(Args...)> Handler(AdsManager* manager, void (AdsManager::*fn)(Args...)) {
    return [self = Ref<AdsManager>(manager), fn](Args... args) {
        AdsManager* m = self.get();
        if (!m) return;
        try {
            (m->*fn)(args...);
        } catch (const std::exception& e) {
            Log::Error("AdsManager: an ad notification failed: {}", e.what());
        }
    };
}

}  // namespace

void AdsManager::Awake() {
    if (Ins && Ins != this) {
        Destroy(gameObject());
        return;
    }
    Ins = this;
    DontDestroyOnLoad(gameObject());
    if (PlatformServices* platform = CurrentPlatform()) {
        network_ = &platform->ads();
        attribution_ = &platform->attribution();
        device_ = &platform->device();
        adSettings_ = platform->settings().ads;
    } else {
        Log::Warning("AdsManager: no platform services; no ad will load or show");
    }
}

void AdsManager::OnDestroy() {
    if (Ins != this) return;
    Ins = nullptr;
    if (network_) {
        network_->SetEvents(AdFormat::Interstitial, {});
        network_->SetEvents(AdFormat::Rewarded, {});
    }
}

// Both pacing clocks count game time, so they stand still while the game is paused.
void AdsManager::Update() {
    const float dt = Time::deltaTime();
    timeWatchAds += dt;
    timeWatchAdsInter += dt;
}

void AdsManager::OnStart() {
    timeWatchAds = kPacingSeconds;
    timeWatchAdsInter = kPacingSeconds;
    if (started_ || !network_) return;
    started_ = true;
    const std::string userId = attribution_ ? attribution_->attributionId() : std::string();
    network_->Initialize(adSettings_.mediationKey, userId, [self = Ref<AdsManager>(this)] {
        if (AdsManager* m = self.get()) m->OnSdkInitialized();
    });
}

void AdsManager::OnSdkInitialized() {
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void AdsManager::InitializeInterstitialAds() {
    AdEvents e;
    e.loaded = Handler(this, &AdsManager::OnInterstitialLoaded);
    e.loadFailed = Handler(this, &AdsManager::OnInterstitialLoadFailed);
    e.displayFailed = Handler(this, &AdsManager::OnInterstitialDisplayFailed);
    e.hidden = Handler(this, &AdsManager::OnInterstitialHidden);
    e.clicked = Handler(this, &AdsManager::OnInterstitialClicked);
    e.revenuePaid = Handler(this, &AdsManager::OnInterstitialRevenuePaid);
    e.displayed = Handler(this, &AdsManager::OnInterstitialDisplayed);
    network_->SetEvents(AdFormat::Interstitial, std::move(e));
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    AdEvents e;
    e.loaded = Handler(this, &AdsManager::OnRewardedLoaded);
    e.loadFailed = Handler(this, &AdsManager::OnRewardedLoadFailed);
    e.displayFailed = Handler(this, &AdsManager::OnRewardedDisplayFailed);
    e.displayed = Handler(this, &AdsManager::OnRewardedDisplayed);
    e.clicked = Handler(this, &AdsManager::OnRewardedClicked);
    e.hidden = Handler(this, &AdsManager::OnRewardedHidden);
    e.rewardReceived = Handler(this, &AdsManager::OnRewardedReceivedReward);
    e.revenuePaid = Handler(this, &AdsManager::OnRewardedRevenuePaid);
    network_->SetEvents(AdFormat::Rewarded, std::move(e));
    LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
    network_->CreateBanner(units().banner, BannerPosition::BottomCenter, Color(0, 0, 0, 1));
    // The start-up asks for the banner before the ad network is up; that request is kept.
    if (isBannerShowing) network_->ShowBanner(units().banner);
}

void AdsManager::ShowBanner() {
    isBannerShowing = true;
    if (network_ && network_->isInitialized()) network_->ShowBanner(units().banner);
}

void AdsManager::LoadInterstitial() {
    if (!network_) return;
    // Without any network there is nothing to ask; the next show, close or failure asks again.
    if (device_ && device_->internetReachability() == NetworkReachability::NotReachable) return;
    network_->Load(units().interstitial);
}

void AdsManager::LoadRewardedAd() {
    if (network_) network_->Load(units().rewarded);
}

bool AdsManager::IsLoadInterstitial() const {
    return network_ && network_->IsReady(units().interstitial);
}

bool AdsManager::isRewardedVideoAvailable() const {
    return network_ && network_->IsReady(units().rewarded);
}

void AdsManager::ScheduleRetry(bool interstitial) {
    int& attempts = interstitial ? interstitialRetryAttempt : rewardedRetryAttempt;
    if (attempts < 1000) ++attempts;  // consecutive failures; the wait stops growing at 64 s anyway
    const float delay = static_cast<float>(1 << std::min(kMaxRetryExponent, attempts));
    Coroutine& pending = interstitial ? interstitialRetry_ : rewardedRetry_;
    if (IsCoroutineRunning(pending)) StopCoroutine(pending);
    pending = StartCoroutine(RetryLoad(interstitial, delay));
}

// A routine of the manager rather than a scene timer: the manager outlives every scene, and a
// retry that came due during a scene load must not be lost.
Routine AdsManager::RetryLoad(bool interstitial, float delay) {
    co_await WaitForSeconds{delay};
    if (interstitial)
        LoadInterstitial();
    else
        LoadRewardedAd();
}

void AdsManager::OnInterstitialLoaded(const AdInfo&) {
    interstitialRetryAttempt = 0;
    Log::Info("Interstitial loaded");
}

void AdsManager::OnInterstitialLoadFailed(const std::string&, const AdError& error) {
    ScheduleRetry(true);
    Log::Info("Interstitial failed to load with error code: {} ({})", error.code, error.message);
}

void AdsManager::OnRewardedLoaded(const AdInfo&) {
    rewardedRetryAttempt = 0;
    Log::Info("Rewarded ad loaded");
}

void AdsManager::OnRewardedLoadFailed(const std::string&, const AdError& error) {
    ScheduleRetry(false);
    Log::Info("Rewarded ad failed to load with error code: {} ({})", error.code, error.message);
}

ImpressionData AdsManager::Impression(const AdInfo& info, const char* format) const {
    ImpressionData d;
    d.CountryCode = network_ ? network_->countryCode() : std::string();
    d.NetworkName = info.networkName;
    d.AdUnitIdentifier = info.adUnitId;
    d.Placement = info.placement;
    d.Revenue = info.revenue;
    d.AdFormat = format;
    return d;
}

// Every paid impression goes to the revenue reporter, which sends it at once and adds it to its
// format's running total.
void AdsManager::SendRevenue(const ImpressionData& data, RevenueAdFormat format) {
    AnalyticsRevenueAds::SendEvent(data, format);
}

void AdsManager::SendAttribution(const std::string& name, const std::map<std::string, std::string>& values) {
    if (attribution_) attribution_->SendEvent(name, values);
}

void AdsManager::RunOnce(std::function<void()>& callback, const char* what) {
    std::function<void()> run = std::exchange(callback, nullptr);
    if (!run) return;
    try {
        run();
    } catch (const std::exception& e) {
        Log::Error("AdsManager: the {} callback failed: {}", what, e.what());
    }
}

}  // namespace vantorel
