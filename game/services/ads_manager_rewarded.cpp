// AdsManager: showing rewarded videos and their notifications.
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"

namespace vantorel {

bool AdsManager::ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish,
                                std::function<void()> OnFail) {
    if (rewardedPending_ || showingVideoAds) {
        // The video on screen keeps its callbacks; this caller is answered now.
        Log::Warning("A rewarded video is already on screen; \"{}\" is refused", nameEvent);
        RunOnce(OnFail, "rewarded failure");
        return false;
    }
    bool remembered = false;  // the callbacks moved into OnRewardAds_*: the close will answer
    try {
        recieveReward = false;
        if (!isRewardedVideoAvailable()) {
            Log::Error("Lỗi chưa load đc Video Ads");
            LoadRewardedAd();
            RunOnce(OnFail, "rewarded failure");
            return false;
        }
        OnRewardAds_Finish = std::move(OnFinish);
        OnRewardAds_Fail = std::move(OnFail);
        remembered = true;
        rewardedPending_ = true;
        showingVideoAds = true;
        SendAttribution("show_rewarded", {});
        if (AnalyticsManager::me) AnalyticsManager::me->post_event_ads_reward_show(nameEvent);
        network_->Show(units().rewarded, nameEvent);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Lỗi VideoAds: {}", e.what());
        rewardedPending_ = false;
        showingVideoAds = false;
        if (remembered) {
            OnRewardAds_Finish = nullptr;
            RunOnce(OnRewardAds_Fail, "rewarded failure");
        } else {
            RunOnce(OnFail, "rewarded failure");
        }
        return false;
    }
}

// The close decides: the reward, if the network granted it before the close, or the failure.
// Both callbacks are taken, so neither can run later for another video.
void AdsManager::OnRewardedHidden(const AdInfo&) {
    LoadRewardedAd();
    if (!rewardedPending_) return;  // nothing waits for it
    rewardedPending_ = false;
    showingVideoAds = false;
    timeWatchAds = 0;
    std::function<void()> finish = std::exchange(OnRewardAds_Finish, nullptr);
    std::function<void()> fail = std::exchange(OnRewardAds_Fail, nullptr);
    const bool rewarded = std::exchange(recieveReward, false);
    if (rewarded)
        RunOnce(finish, "rewarded success");
    else
        RunOnce(fail, "rewarded failure");
    Log::Info("Rewarded ad dismissed");
}

void AdsManager::OnRewardedDisplayFailed(const AdInfo&, const AdError& error) {
    LoadRewardedAd();
    if (!rewardedPending_) return;  // nothing waits for it
    rewardedPending_ = false;
    showingVideoAds = false;
    recieveReward = false;
    OnRewardAds_Finish = nullptr;
    RunOnce(OnRewardAds_Fail, "rewarded failure");
    const std::string message = "Rewarded ad failed to display with error code: " + error.message;
    if (AnalyticsManager::me) AnalyticsManager::me->post_event_ads_reward_fail(message);
    Log::Warning("{}", message);
}

void AdsManager::OnRewardedDisplayed(const AdInfo&) {
    if (rewardedPending_) recieveReward = false;
    Log::Info("Rewarded ad displayed");
}

void AdsManager::OnRewardedReceivedReward(const AdInfo&, const AdReward&) {
    if (!rewardedPending_) return;  // nothing waits for it
    recieveReward = true;
    Log::Info("Rewarded ad received reward");
}

void AdsManager::OnRewardedClicked(const AdInfo&) {
    Log::Info("Rewarded ad clicked");
    SendAttribution("event_video_reward_clicked", {{"clicked_video", "clicked_video"}});
}

void AdsManager::OnRewardedRevenuePaid(const AdInfo& info) {
    Log::Info("Rewarded ad revenue paid");
    SendRevenue(Impression(info, "video_reward"), RevenueAdFormat::video_rewarded);
}

}  // namespace vantorel
