/*
 * Offers a revive against a running clock and makes sure the offer is settled once. Show starts
 * the CountTime coroutine, which counts in game time while Update drains the ring from the same
 * clock. Running out, declining and reviving all go through Close, which runs onCancel unless
 * Revive has cleared it first. While a video is pending, videoPending_ blocks the buttons and the
 * global pause holds the clock, so both ad callbacks have to release the two.
 */
#include "game/screens/popup_revive.h"

#include <algorithm>
#include <climits>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/zombie_city/form_zombie_city.h"

namespace vantorel {

namespace {

// gameMode[idMode].name of the save, "Error" outside the list: the revive placements carry it.
std::string ModeName() {
    // The index is checked at both ends, so a missing save, a missing list or a stray idMode falls
    // through to the fallback name.
    const GameSave* save = DataLoader::gameSave.get();
    if (save && save->gameMode && save->idMode >= 0 &&
        static_cast<size_t>(save->idMode) < save->gameMode->size())
        return (*save->gameMode)[static_cast<size_t>(save->idMode)].name;
    return "Error";
}

// Without a save this is 0, which lands in the default branches of Show and ReportFirstPress.
int Mode() {
    return DataLoader::gameSave ? DataLoader::gameSave->idMode : 0;
}

PlayerController* Player() {
    return GUIManager::instance ? GUIManager::instance->playerInstance.get() : nullptr;
}

bool IsIOS() {
    return GameManager::instance && GameManager::instance->isIOS;
}

void ShowNameTags() {
    if (GUIManager* gui = GUIManager::instance; gui && gui->indicatorCanvas)
        gui->indicatorCanvas->gameObject()->SetActive(true);
}

}  // namespace

void Popup_Revive::Show() {
    PopupBase::Show();
    isReported = false;
    videoPending_ = false;
    AnalyticsManager* a = AnalyticsManager::me;
    switch (Mode()) {
        case 1:
            if (a) a->post_event_show_survival_revive();
            nameMode = "survival";
            break;
        case 2:
            if (a) a->post_event_show_zombie_revive();
            nameMode = "zombie";
            break;
        default:
            nameMode = "tutorial";
            Log::Error("Popup_Revive: shown in mode {}", Mode());
            break;
    }
    if (a) a->post_event_ads_reward_click("Revive_" + nameMode);
    const GameSave* save = DataLoader::gameSave.get();
    const PlayerController* player = Player();
    // BtnOk tests the same conditions again when pressed, so hiding the button is not the only
    // guard on the price.
    if (GameObject* gold = obj_BtnGold)
        gold->SetActive(save && save->gold >= goldRevive && player && player->isRebornCount <= 0);
    if (GameObject* video = obj_BtnVideoAds) video->SetActive(true);
    // A count-down left from an earlier showing would take seconds off the same counter as the new
    // one.
    if (IsCoroutineRunning(countdown_)) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(CountTime());
}

Routine Popup_Revive::CountTime() {
    for (;;) {
        if (Text* t = txt_Time) t->text = std::to_string(time);
        GUIManager* gui = GUIManager::instance;
        const GameSave* save = DataLoader::gameSave.get();
        if (gui && gui->audio_Count2 && save && save->isSound) gui->audio_Count2->Play();
        // Looked up again each second, so the button changes its look if a video becomes available
        // or runs out during the offer.
        if (Image* img = img_BtnVideoAds) {
            const bool ready = AdsManager::Ins && AdsManager::Ins->isRewardedVideoAvailable();
            img->sprite = ready ? sprite_BtnOn : sprite_BtnOff;
        }
        // Update measures the running second from this moment, so it is set right before the wait
        // begins.
        linkStart_ = Time::timeAsDouble();
        co_await WaitForSeconds{1.0f};
        time -= 1;
        // The 0 is shown for a full second as well: starting from 5, the loop waits six times
        // before it leaves.
        if (time < 0) break;
    }
    // Cleared before Close, which would otherwise find this coroutine running and stop it from
    // inside itself.
    countdown_ = {};
    Close(true);  // runs onCancel: the match ends
    AskInterstitial();
}

void Popup_Revive::Update() {
    // The ring drains with the count-down: full at 5 with a whole second to go, empty as it closes.
    if (Image* ring = img_Ring) {
        // Clamped so that a late resume cannot drain the ring past the current second. Halfway
        // through the 3 the ring stands at (3 + 1 - 0.5) / 6, about 0.58.
        const double inLink = std::clamp(Time::timeAsDouble() - linkStart_, 0.0, 1.0);
        const double left = std::max(time, 0) + 1.0 - inLink;
        ring->fillAmount = static_cast<float>(std::clamp(left / (kSeconds + 1.0), 0.0, 1.0));
    }
}

void Popup_Revive::AskInterstitial() {
    if (IsIOS()) GUIManager::isPause = true;
    if (!AdsManager::Ins) {
        // With no ads manager the callback below never comes, so the pause is lifted here.
        if (IsIOS()) GUIManager::isPause = false;
        return;
    }
    AdsManager::Ins->ShowInterstitial("Revive", [] {
        if (IsIOS()) GUIManager::isPause = false;
    });
}

void Popup_Revive::Close(bool hideForm) {
    if (IsCoroutineRunning(countdown_)) StopCoroutine(countdown_);
    countdown_ = {};
    PopupBase::Close(hideForm);
    // Emptied before it is called, so a callback that closes the popup again does not run a second
    // time.
    std::function<void()> cancel = std::exchange(onCancel, nullptr);
    if (cancel) cancel();
}

// The first press of either button decides what is reported for this showing. BtnOk calls it
// before checking the gold, so a press that cannot pay is counted too.
void Popup_Revive::ReportFirstPress(bool gold) {
    if (isReported) return;
    isReported = true;
    AnalyticsManager* a = AnalyticsManager::me;
    const int mode = Mode();
    if (mode == 1) {
        if (a)
            gold ? a->post_event_show_survival_revive_click_gold()
                 : a->post_event_show_survival_revive_click_ads();
    } else if (mode == 2) {
        if (a)
            gold ? a->post_event_show_zombie_revive_click_gold()
                 : a->post_event_show_zombie_revive_click_ads();
    } else {
        Log::Error("Popup_Revive: a revive press in mode {}", mode);
    }
}

void Popup_Revive::Revive() {
    ShowNameTags();
    if (PlayerController* p = Player()) p->Reborn(1);
    // Has to come before Close, which would otherwise run the callback and end the match the
    // player has just returned to.
    onCancel = nullptr;
    Close(true);
}

void Popup_Revive::BtnOk() {
    if (!isOpened || videoPending_) return;
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    ReportFirstPress(true);
    GameSave* save = DataLoader::gameSave.get();
    const PlayerController* player = Player();
    // One gold revive per match, and only with the gold for it.
    if (!save || save->gold < goldRevive || !player || player->isRebornCount > 0) return;
    if (GameManager* gm = GameManager::instance) gm->ChangeGold(-goldRevive, "Revive_" + ModeName(), true);
    // The payment is saved before the player is brought back.
    DataLoader::SaveGame();
    if (const GUIManager* gui = GUIManager::instance) {
        // The screen's gold counter shows what is left.
        if (FormZombieCity* form = gui->formZombieCity) form->Reload_Gold();
        if (FormGamePlay* form = gui->formGamePlay) form->Reload_Gold();
    }
    Revive();
}

void Popup_Revive::BtnVideoAds() {
    if (!isOpened || videoPending_) return;
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    ReportFirstPress(false);
    const std::string placement = "Revive_" + ModeName();
    GUIManager::isPause = true;  // the count-down holds while the video plays
    // Set before the ad is requested, because the answer may come within the call itself, as it
    // does in the branch without an ads manager.
    videoPending_ = true;
    if (AnalyticsManager::me) AnalyticsManager::me->post_event_ads_reward_click(placement);
    // The callbacks hold a Ref and check it, since the popup may be gone by the time the video
    // answers.
    Ref<Popup_Revive> self(this);
    auto onFinish = [self, placement] {
        // The video is counted whatever became of the offer.
        if (GameSave* s = DataLoader::gameSave.get()) {
            // Stops at INT_MAX, as signed overflow is undefined.
            if (s->amountVideo < INT_MAX) s->amountVideo += 1;
            DataLoader::SaveGame();
        }
        if (AnalyticsManager::me) AnalyticsManager::me->post_event_ads_reward_complete(placement);
        // Lifted before the popup is checked, so the game does not stay paused when the popup no
        // longer exists.
        GUIManager::isPause = false;
        Popup_Revive* p = self.get();
        if (!p) return;
        p->videoPending_ = false;
        if (!p->isOpened) return;  // the offer is over: the match has ended
        if (PlayerController* player = Player()) player->isReborn_VideoAds = true;
        p->Revive();
    };
    auto onFail = [self, placement] {
        GUIManager::isPause = false;
        if (AnalyticsManager::me) AnalyticsManager::me->post_event_ads_reward_fail(placement);
        if (Popup_Revive* p = self.get()) p->videoPending_ = false;  // the count-down goes on
    };
    // A missing ads manager counts as a failed video, which releases the pause and the buttons at
    // once.
    if (AdsManager::Ins)
        AdsManager::Ins->ShowRewardedAd(placement, onFinish, onFail);
    else
        onFail();
}

void Popup_Revive::BtnClose() {
    // Ignored while a video is pending, so the match cannot be ended under a reward still on its
    // way.
    if (!isOpened || videoPending_) return;
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    Close(true);  // runs onCancel: the match ends
    AskInterstitial();
}

}  // namespace vantorel
