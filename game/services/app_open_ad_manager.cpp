#include "game/services/app_open_ad_manager.h"

#include <exception>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/timer.h"
#include "game/common/platform_access.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/services/ads_manager.h"
#include "platform/platform_services.h"

namespace vantorel {

namespace {

// A notification handler that calls `fn` on the manager while it lives; nothing it throws leaves
// the ad network's update.
template <class... Args>
std::function<void(Args...)> Handler(AppOpenAdManager* manager, void (AppOpenAdManager::*fn)(Args...)) {
    return [self = Ref<AppOpenAdManager>(manager), fn](Args... args) {
        AppOpenAdManager* m = self.get();
        if (!m) return;
        try {
            (m->*fn)(args...);
        } catch (const std::exception& e) {
            Log::Error("AppOpenAdManager: an ad notification failed: {}", e.what());
        }
    };
}

bool IsIOS() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::OSXPlayer;
}

}  // namespace

void AppOpenAdManager::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    switchAppsTime = DateTime::Now();
    Log::Warning("AOA_Awake()");
    if (PlatformServices* platform = CurrentPlatform()) {
        network_ = &platform->ads();
        unitId_ = platform->settings().ads.For(IsIOS()).appOpen;
        if (unitId_.empty()) Log::Warning("AOA: no app-open ad unit is configured; no app-open ad will show");
        RegisterHandlers();
    } else {
        Log::Warning("AppOpenAdManager: no platform services; no app-open ad will load or show");
    }
    // Without waiting for the network to come up.
    LoadAd();
}

void AppOpenAdManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    if (network_) network_->SetEvents(AdFormat::AppOpen, {});
}

// The handlers of every ad of the unit: the load's answer, then displayed, closed, failed to
// present and paid for the ad on show. The local network reports the impression with the display.
void AppOpenAdManager::RegisterHandlers() {
    AdEvents e;
    e.loaded = Handler(this, &AppOpenAdManager::OnAdLoaded);
    e.loadFailed = Handler(this, &AppOpenAdManager::OnAdLoadFailed);
    e.displayed = Handler(this, &AppOpenAdManager::OnAdDisplayed);
    e.hidden = Handler(this, &AppOpenAdManager::OnAdClosed);
    e.displayFailed = Handler(this, &AppOpenAdManager::OnAdFailedToPresent);
    e.revenuePaid = Handler(this, &AppOpenAdManager::OnAdPaid);
    network_->SetEvents(AdFormat::AppOpen, std::move(e));
}

// Watches for the ad network to come up; a load asked for before then goes out now.
void AppOpenAdManager::Update() {
    if (Instance != this || initialized_ || !network_ || !network_->isInitialized()) return;
    initialized_ = true;
    Log::Warning("AOA_Initialize()");
    if (loadWaiting_) {
        loadWaiting_ = false;
        network_->Load(unitId_);
    }
}

void AppOpenAdManager::LoadAd() {
    Log::Warning("AOA_LoadAd()");
    if (!network_ || unitId_.empty()) return;
    loadPending_ = true;
    if (!network_->isInitialized()) {
        loadWaiting_ = true;
        return;
    }
    network_->Load(unitId_);
}

void AppOpenAdManager::OnAdLoaded(const AdInfo& info) {
    if (info.adUnitId != unitId_) return;
    loadPending_ = false;
    ad = AppOpenAd{info.adUnitId, info.networkName};
    Log::Warning("AOA_ Load AOA thanh cong");
}

void AppOpenAdManager::OnAdLoadFailed(const std::string& adUnitId, const AdError& error) {
    if (adUnitId != unitId_) return;
    loadPending_ = false;
    // Nothing retries by itself: the next return to the game or the next close asks again.
    Log::Warning("Failed to load the ad. (reason: {})", error.message);
}

void AppOpenAdManager::ShowAdIfAvailable() {
    Log::Warning("AOA_ ShowAdIfAvailable()");
    // The desktop Windows player shows no app-open ads.
    if (Application::platform() == RuntimePlatform::WindowsPlayer) return;
    AdsManager* ads = AdsManager::Ins;
    const float timeWatchAds = ads ? ads->timeWatchAds : AdsManager::kPacingSeconds;
    const float timeWatchAdsInter = ads ? ads->timeWatchAdsInter : AdsManager::kPacingSeconds;
    const bool showingVideoAds = ads && ads->showingVideoAds;
    Log::Warning("AOA_Thoi gian_{}_{}_{}_{}_{}", !ad.has_value(), isShowingAd, timeWatchAds,
                 timeWatchAdsInter, showingVideoAds);
    if (ad && !isShowingAd && timeWatchAds >= kCappingSeconds && timeWatchAdsInter >= kCappingSeconds &&
        !showingVideoAds) {
        GameManager* gm = GameManager::instance;
        if (gm && gm->timeAOA < kCappingSeconds) return;
        if (gm) gm->timeAOA = 0;
        Log::Warning("AOA_ ShowAdIfAvailable() thanh cong");
        if (network_) network_->Show(ad->adUnitId, "AppOpen");
    } else {
        Log::Warning("AOA_Loi thoi gian capping");
    }
}

void AppOpenAdManager::OnAdDisplayed(const AdInfo& info) {
    if (info.adUnitId != unitId_) return;
    Log::Warning("Displayed app open ad");
    isShowingAd = true;
    Log::Warning("Recorded ad impression");
}

void AppOpenAdManager::OnAdClosed(const AdInfo& info) {
    if (info.adUnitId != unitId_) return;
    Log::Warning("Closed app open ad");
    isShowingAd = false;
    ad.reset();
    LoadAd();
}

void AppOpenAdManager::OnAdFailedToPresent(const AdInfo& info, const AdError& error) {
    if (info.adUnitId != unitId_) return;
    Log::Warning("Failed to present the ad (reason: {})", error.message);
    ad.reset();  // isShowingAd keeps its value
    LoadAd();
}

// App-open ads send no revenue event; the payment is only logged.
void AppOpenAdManager::OnAdPaid(const AdInfo& info) {
    if (info.adUnitId != unitId_) return;
    Log::Warning("Received paid event. (currency: {}, value: {}", "USD", info.revenue);
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (Instance != this) return;
    if (paused) {
        Log::Warning("AOA_Back ra ngoài");
        switchAppsTime = DateTime::Now();
        Log::Warning("AOA_Lưu lại thời điểm User back ra ngoài");
        return;
    }
    Log::Warning("AOA_Khi vào lại game");
    if (AdsManager* ads = AdsManager::Ins; ads && ads->showingVideoAds) {
        // The return was the end of a rewarded video.
        ads->showingVideoAds = false;
        Log::Warning("AOA_Vừa xem Ads xong");
    }
    const int64_t secondsAway = DateTime::Now().TotalSeconds() - switchAppsTime.TotalSeconds();
    const bool mainMenuShown = GameManager::instance && GameManager::instance->isFirstOpen_FormMainMenu;
    Log::Warning("AOA_Check SwitchApps_{}_{}_{}_{}", mainMenuShown, DataLoader::AOA_SwitchApps, secondsAway,
                 DataLoader::AOA_SwitchApps_Seconds);
    if (mainMenuShown && DataLoader::AOA_SwitchApps && secondsAway >= DataLoader::AOA_SwitchApps_Seconds) {
        Log::Warning("AOA_Bat dau show SwitchApps");
        LoadAd();
        Timer::Schedule(this, kShowAfterReturnSeconds, [this] { ShowAdIfAvailable(); });
    }
}

}  // namespace vantorel
