/*
 * Offers one skin in exchange for a rewarded video, shown on a dancing fighter. Show fills in the
 * texts, dresses the fighter and starts two background jobs: a loop that keeps the video button's
 * face in step with ad availability, and a timer that reveals the decline button later. Close
 * stops both. Pressing the video button requests the ad and closes the popup at once, so the
 * reward is given in a callback that relies on the skin id, the save and the global managers.
 */
#include "game/shop/popup_offer.h"

#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/character_base.h"
#include "game/combat/player_controller.h"
#include "game/data/char_skin_save.h"
#include "game/data/data_char_skin.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/presentation/character_model.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/shop/wardrobe_lookup.h"

namespace vantorel {

namespace {

// An unset or vanished node is skipped, so callers need no check of their own.
void SetShown(const Ref<GameObject>& node, bool on) {
    if (GameObject* g = node.get()) g->SetActive(on);
}

bool VideoReady() {
    return AdsManager::Ins && AdsManager::Ins->isRewardedVideoAvailable();
}

}  // namespace

void Popup_Offer::Show() {
    PopupBase::Show();
    // Reset on each showing, so the offer's click event is sent at most once per showing.
    isEvent_Click = false;
    SetShown(obj_BtnLoseIt, false);
    SetShown(obj_BtnVideoAds, true);
    SetShown(weaponMain, false);
    if (CharacterBase* fighter = character) fighter->gameObject()->SetActive(true);
    if (AnalyticsManager* a = AnalyticsManager::me) {
        a->post_event_show_skin_offer();
        a->post_event_ads_reward_click(kPlacement);
    }
    const Data_CharSkin* skin = WardrobeLookup::Skin(idCharSkin);
    if (!skin) Log::Warning("Popup_Offer: skin {} is not in the catalogue", idCharSkin);
    if (Text* t = txt_Des) t->text = skin ? WardrobeLookup::BonusText(*skin) : std::string();
    if (Text* t = txt_Name) t->text = skin ? skin->nameCharSkin : std::string();
    // A skin missing from the catalogue falls back to model 0 with empty texts. The saved material
    // is set first because SetSkinModel is handed the fighter that carries it.
    if (CharacterBase* fighter = character; fighter && fighter->characterModel) {
        if (const GameSave* save = DataLoader::gameSave.get()) fighter->idMaterial = save->idMaterial;
        fighter->characterModel->SetSkinModel(skin ? idCharSkin : 0, fighter);
        fighter->SetAnimBool(Ani_Parameter::IsDance, true);
    }
    // A second Show without a Close would otherwise leave two loops and two timers running.
    if (IsCoroutineRunning(poll_)) StopCoroutine(poll_);
    if (IsCoroutineRunning(decline_)) StopCoroutine(decline_);
    poll_ = StartCoroutine(PollVideoButton());
    Ref<Popup_Offer> self(this);
    decline_ = Timer::Schedule(this, kDeclineDelay, [self] {
        // By the time the delay ends the popup may be gone or closed, so both are checked before
        // the button appears.
        if (Popup_Offer* p = self.get(); p && p->isOpened) SetShown(p->obj_BtnLoseIt, true);
    });
}

// Never ends by itself; Show and Close stop it through `poll_`. The sprite is set before the wait,
// so the button does not start with a stale face. It affects the look alone: a press is accepted
// either way.
Routine Popup_Offer::PollVideoButton() {
    for (;;) {
        if (Image* img = img_BtnVideoAds) img->sprite = VideoReady() ? sprite_BtnOn : sprite_BtnOff;
        co_await WaitForSeconds{kPollSeconds};
    }
}

void Popup_Offer::Close(bool showUIForm) {
    if (IsCoroutineRunning(poll_)) StopCoroutine(poll_);
    if (IsCoroutineRunning(decline_)) StopCoroutine(decline_);
    poll_ = {};
    decline_ = {};
    PopupBase::Close(showUIForm);
}

void Popup_Offer::BtnVideoAds_Unlock() {
    if (!isOpened) return;  // the popup closes on the first press
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
    AnalyticsManager* a = AnalyticsManager::me;
    if (!isEvent_Click) {
        isEvent_Click = true;
        if (a) a->post_event_show_skin_offer_click_ads();
    }
    if (a) a->post_event_ads_reward_click(kPlacement);
    // The answer comes after the popup has gone: it works from the skin alone.
    const int id = idCharSkin;
    auto onFinish = [id] {
        if (AnalyticsManager* an = AnalyticsManager::me) an->post_event_ads_reward_complete(kPlacement);
        GameSave* save = DataLoader::gameSave.get();
        // The watched video is counted before the skin is checked, and stops at INT_MAX instead of
        // overflowing.
        if (save && save->amountVideo < INT_MAX) save->amountVideo += 1;
        CharSkin_Save* record = WardrobeLookup::Record(id);
        const Data_CharSkin* skin = WardrobeLookup::Skin(id);
        if (!save || !record || !skin) {
            Log::Warning("Popup_Offer: skin {} has no save record; the video gives nothing", id);
            // Saved on this path too, so the video count above is kept even when no skin is given.
            DataLoader::SaveGame();
            return;
        }
        record->isUnlock = true;
        record->isBuy = true;
        record->play1Game_Unlock1Time = false;
        if (AnalyticsManager* an = AnalyticsManager::me)
            an->post_event_skin_char_unlock(skin->nameCharSkin, "Offer");
        save->idCharSkin = id;
        // Written before the scene is touched, so the skin is stored even if there is no
        // GUIManager and the function returns early.
        DataLoader::SaveGame();
        const GUIManager* gui = GUIManager::instance;
        if (!gui) return;
        PlayerController* player = gui->playerInstance;
        if (player) player->idCharSkin = id;
        // The id goes to playerInstance, while the model that changes is that of the first entry
        // in listAllChar; an empty list leaves the model alone.
        CharacterBase* first = gui->listAllChar.empty() ? nullptr : gui->listAllChar[0].get();
        if (first && first->characterModel) first->characterModel->SetSkinModel(id, player);
    };
    auto onFail = [] {
        if (AnalyticsManager* an = AnalyticsManager::me) an->post_event_ads_reward_fail(kPlacement);
    };
    if (AdsManager::Ins)
        AdsManager::Ins->ShowRewardedAd(kPlacement, onFinish, onFail);
    else
        onFail();
    // Runs without waiting for the video's answer, and clears the way for the isOpened check to
    // ignore further presses.
    Close(true);
}

void Popup_Offer::BtnClose() {
    if (!isOpened) return;
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
    Close(true);
}

}  // namespace vantorel
