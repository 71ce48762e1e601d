/*
 * Trades one rewarded video for the saved unlock flag. Show starts a loop that tints the video
 * button by ad readiness; pressing the button hands two callbacks to the ads manager and closes
 * the popup. The reward callback saves the flag first, then switches the lobby's objects to match.
 * Both callbacks reach everything through globals, since the popup may be closed by the time they
 * run.
 */
#include "game/zombie_city/popup_unlock_zombie_city.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"

namespace vantorel {

namespace {
AnalyticsManager* Analytics() {
    return AnalyticsManager::me;
}
}  // namespace

void Popup_UnlockZombieCity::Show() {
    PopupBase::Show();
    clickReported_ = false;
    if (AnalyticsManager* a = Analytics()) a->post_event_ads_reward_click(kPlacement);
    // Showing the popup again would otherwise leave two tint loops running.
    StopAllCoroutines();
    StartCoroutine(CountTime());
}

// The first pass comes before the wait, so the colour is set from the start. The loop has no end
// of its own and lasts until the coroutine is stopped.
Routine Popup_UnlockZombieCity::CountTime() {
    for (;;) {
        const bool ready = AdsManager::Ins && AdsManager::Ins->isRewardedVideoAvailable();
        if (Image* img = img_BtnVideoAds) img->color = ready ? Color(1, 1, 1, 1) : Color(0.6f, 0.6f, 0.6f, 1);
        co_await WaitForSeconds{1.0f};
    }
}

void Popup_UnlockZombieCity::BtnVideoAds_Unlock() {
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
    AnalyticsManager* a = Analytics();
    if (a && !clickReported_) a->post_event_unlock_zombie_city_by_ads();
    clickReported_ = true;
    if (a) a->post_event_ads_reward_click(kPlacement);
    // Captures nothing, so it does not depend on this popup still existing.
    auto finish = [] {
        if (AnalyticsManager* an = Analytics()) an->post_event_ads_reward_complete(kPlacement);
        GameSave* save = DataLoader::gameSave.get();
        // Without a loaded save nothing is unlocked and the lobby stays as it was.
        if (!save) return;
        save->unlockZombieCity = true;
        DataLoader::SaveGame();
        const GUIManager* gui = GUIManager::instance;
        if (FormGamePlay* lobby = gui ? gui->formGamePlay.get() : nullptr) {
            if (GameObject* lock = lobby->obj_ZombieCity_Lock) lock->SetActive(false);
            if (Text* timer = lobby->txt_ZombieCity_TimeUnlock) timer->gameObject()->SetActive(false);
            if (GameObject* open = lobby->obj_ZombieCity_Unlock) open->SetActive(true);
        }
    };
    auto fail = [] {
        if (AnalyticsManager* an = Analytics()) an->post_event_ads_reward_fail(kPlacement);
    };
    // With no ads manager the request counts as failed at once, and the popup still closes.
    if (AdsManager* ads = AdsManager::Ins)
        ads->ShowRewardedAd(kPlacement, finish, fail);
    else
        fail();
    Close(true);
}

void Popup_UnlockZombieCity::BtnClose() {
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
    Close(true);
}

}  // namespace vantorel
