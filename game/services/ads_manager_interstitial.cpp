// AdsManager: showing interstitials and their notifications.
#include <climits>
#include <exception>

#include "engine/core/log.h"
#include "game/data/data_loader.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"

namespace vantorel {

// The continuation sits in exactly one place at a time: in OnFinish until it is moved, then in
// OnInter_Finish. `remembered` records which, so the catch block can answer this caller and no
// other.
void AdsManager::ShowInterstitial(const std::string& placement, std::function<void()> OnFinish) {
    bool remembered = false;  // OnFinish moved into OnInter_Finish: the close will answer it
    try {
        // Sent before the pacing test, so requests that are held back are counted too.
        if (AnalyticsManager::me) AnalyticsManager::me->post_event_ad_inters_trigger();
        // OnStart sets both clocks to 30, so the first request passes; at 29.9 on either clock the
        // caller goes on without an ad.
        if (timeWatchAds < kPacingSeconds || timeWatchAdsInter < kPacingSeconds) {
            RunOnce(OnFinish, "interstitial");
            return;
        }
        if (interstitialPending_) {
            // One is still on screen and its caller waits for its close; this caller goes on now.
            Log::Warning("An interstitial is already on screen; \"{}\" goes on without one", placement);
            RunOnce(OnFinish, "interstitial");
            return;
        }
        OnInter_Finish = std::move(OnFinish);
        remembered = true;
        if (AnalyticsManager::me) AnalyticsManager::me->post_event_ad_inters_show();
        // Also false when there is no network, so network_ can be used without a test inside this
        // branch.
        if (IsLoadInterstitial()) {
            SendAttribution("show_inter", {});
            if (AnalyticsManager::me) AnalyticsManager::me->post_event_ad_inter_complete();
            timeWatchAdsInter = 0;
            // The count stops at INT_MAX, because a further increment would overflow a signed int.
            if (DataLoader::gameSave && DataLoader::gameSave->amountInter < INT_MAX)
                ++DataLoader::gameSave->amountInter;
            // Must be set before Show: a failure reported from inside that call would otherwise
            // find nothing pending and leave the continuation waiting.
            interstitialPending_ = true;
            network_->Show(units().interstitial, placement);
            // OnInter_Finish runs when the interstitial closes or fails to display.
        } else {
            Log::Error("Lỗi chưa load đc Inter");
            // A load skipped while the device was offline schedules no retry, so this request
            // starts one for the next show.
            LoadInterstitial();
            RunOnce(OnInter_Finish, "interstitial");
        }
    } catch (const std::exception& e) {
        Log::Error("Lỗi Inter: {}", e.what());
        // This caller's continuation, never one left from an earlier show (which keeps waiting).
        if (remembered) {
            // Without this, later requests would be treated as if an interstitial were still on
            // screen.
            interstitialPending_ = false;
            RunOnce(OnInter_Finish, "interstitial");
        } else {
            // RunOnce empties what it runs, so a continuation that was already answered does not
            // run twice.
            RunOnce(OnFinish, "interstitial");
        }
    }
}

void AdsManager::OnInterstitialHidden(const AdInfo&) {
    // Asked for before the pending test, so a replacement is loaded even if no caller waits.
    LoadInterstitial();
    if (!interstitialPending_) return;  // nothing waits for it
    interstitialPending_ = false;
    // Zeroed before the continuation runs, so if that asks for another interstitial, pacing lets
    // it go on at once.
    timeWatchAdsInter = 0;
    RunOnce(OnInter_Finish, "interstitial");
    Log::Info("Interstitial dismissed");
}

void AdsManager::OnInterstitialDisplayFailed(const AdInfo&, const AdError& error) {
    LoadInterstitial();
    if (!interstitialPending_) return;  // nothing waits for it
    interstitialPending_ = false;
    // The game goes on before the failure is reported, so an error in reporting cannot hold it up.
    RunOnce(OnInter_Finish, "interstitial");
    const std::string message = "Interstitial failed to display with error code: " + error.message;
    if (AnalyticsManager::me) AnalyticsManager::me->post_event_ad_inters_fail(message);
    Log::Warning("{}", message);
}

// Only reports; the pacing clock and the saved count were already updated in ShowInterstitial.
void AdsManager::OnInterstitialDisplayed(const AdInfo&) {
    Log::Info("Interstitial Displayed");
    SendAttribution("event_interstitial_ad_impression",
                    {{"event_interstitial_ad_impression", "event_interstitial_ad_impression"}});
}

void AdsManager::OnInterstitialClicked(const AdInfo&) {
    interstitialRetryAttempt = 0;
    SendAttribution("event_interstitial_ad_clicked",
                    {{"interstitial_ad_clicked", "interstitial_ad_clicked"}});
}

// Does not test interstitialPending_, so revenue that arrives after the close is still reported.
void AdsManager::OnInterstitialRevenuePaid(const AdInfo& info) {
    Log::Info("Interstitial revenue paid");
    SendRevenue(Impression(info, "interstitial"), RevenueAdFormat::interstitial);
}

}  // namespace vantorel
