// FormGamePlay: the lobby's refreshes and routines (the Start-Bigger offer, its shake, the lobby
// refresh with the Vazodo Rero countdown) and the web time lookup.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/player_controller.h"
#include "game/common/date_time.h"
#include "game/common/platform_access.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/character_model.h"
#include "game/presentation/game_assets.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/web_time_lookup.h"
#include "platform/platform_services.h"

namespace vantorel {

namespace {

// The wait before every shake, the first one included; the length of the swing itself belongs to
// the tween.
constexpr float kShakeSeconds = 8;
// How far "Start Bigger" swings to each side in its shake, canvas units.
constexpr float kShakeReach = 18;

}  // namespace

// Minutes are not carried into hours, so 3725 seconds reads "62 : 05". A negative value is shown
// as "00 : 00".
std::string FormGamePlay::CountdownText(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld : %02lld", seconds / 60, seconds % 60);
    return text;
}

// Both numbers are stored from zero and shown from one: idMap 0 with top 4 gives "Zone1
// Best#5".
std::string FormGamePlay::BestCoreText(int idMap, int top) {
    return "Zone" + std::to_string(idMap + 1) + "       Best#" + std::to_string(top + 1);
}

// Writes the saved gold to the lobby's label and the HUD's label together, so the two cannot
// disagree after a call. Either label may be absent.
void FormGamePlay::Reload_Gold() {
    const GameSave* save = DataLoader::gameSave.get();
    if (!save) return;
    const std::string gold = std::to_string(save->gold);
    if (Text* t = txt_Gold) t->text = gold;
    if (Text* t = txt_Gold_Gameplay) t->text = gold;
}

// Does more than redraw the badge and the bar: it may also open the offer popup, and it saves the
// game on each call that gets past the null checks.
void FormGamePlay::Reload_Rank() {
    GameManager* gm = GameManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save) return;
    // The timer goes back to zero before the popup is asked for, so the next offer needs another
    // full kOfferSeconds even if nothing was shown. A player who has not yet pressed Play gets no
    // offer.
    if (gm->timeOffer > kOfferSeconds && save->amountClick_BtnPlay > 0) {
        gm->timeOffer = 0;
        if (GUIManager* gui = GUIManager::instance) gui->ShowPopup_Offer();  // nothing when no skin is left
    }
    const int rank = save->rank;
    // The rank indexes the sprite table, so it is checked at both ends; a rank outside the table
    // leaves the badge's picture as it was.
    const bool known = rank >= 0 && static_cast<size_t>(rank) < gm->sprite_Ranks.size();
    if (Image* badge = img_Rank; badge && known)
        badge->sprite = GameAssets::Shared().icons.Get(gm->sprite_Ranks[static_cast<size_t>(rank)]);
    if (RectTransform* bar = img_ExpCore) {
        // The bar stays full when the rank has no entry in the table or its entry is not positive,
        // which also keeps the division below away from zero. With 30 exp of 120 the fill is 0.25;
        // exp beyond the goal is capped at 1.
        float fill = 1;
        if (rank >= 0 && static_cast<size_t>(rank) < gm->amountExp_NextRank.size() &&
            gm->amountExp_NextRank[static_cast<size_t>(rank)] > 0)
            fill = std::min(static_cast<float>(save->exp) /
                                static_cast<float>(gm->amountExp_NextRank[static_cast<size_t>(rank)]),
                            1.0f);
        // Only the width changes. The lower bound keeps a negative exp from giving the bar a
        // negative width.
        bar->SetSizeDelta(Vector2(std::max(fill, 0.0f) * kExpBarWidth, bar->sizeDelta().y));
    }
    DataLoader::SaveGame();
}

void FormGamePlay::Reload_GameMode_BestCore() {
    const GameSave* save = DataLoader::gameSave.get();
    // Entry 1 is read below, hence the demand for at least two records. In other modes the picture
    // and caption keep what they had.
    if (!save || save->idMode != 1 || !save->gameMode || save->gameMode->size() < 2) return;
    if (Image* play = img_Play; play && sprite_Play_Survival) play->sprite = sprite_Play_Survival;
    const GameMode_Save& survival = (*save->gameMode)[1];
    if (Text* caption = txt_GameMode_BestCore) caption->text = BestCoreText(survival.idMap, survival.top);
}

// Decides whether the weapon and skin buttons carry their badges. The badges are switched before
// any pop is played, and with playTweens false only their visibility changes.
void FormGamePlay::ReloadTips(bool playTweens) {
    const GameManager* gm = GameManager::instance;
    const GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save) return;
    const int best = DataLoader::idWeaponBest;
    bool weapon = false;
    // Looks at the weapon right after the best one. There is no tip when the best is already the
    // last in the list or when the index is negative.
    if (best >= 0 && best + 1 < static_cast<int>(gm->listWeapon.size())) {
        const WeaponData& next = gm->listWeapon[static_cast<size_t>(best) + 1];
        // A weapon with a video-ad count earns the tip whatever the gold; otherwise the gold must
        // cover its price, an equal amount being enough.
        weapon = next.amountVideoAds > 0 || next.costUnlock <= save->gold;
    }
    const bool skin = gm->listCharSkin.size() > 1 && save->gold >= gm->listCharSkin[1].costUnlock;
    if (obj_Weapon_Tip) obj_Weapon_Tip->SetActive(weapon);
    if (obj_CharSkin_Tip) obj_CharSkin_Tip->SetActive(skin);
    if (!playTweens) return;
    PluginExtension::PlayAToZ(twn_Scale_Weapon_Tip);
    PluginExtension::PlayAToZ(twn_Scale_CharSkin_Tip);
}

// Takes back a skin lent for one game: it is locked again, the save returns to skin 0, and the
// first character is redressed at once so that the model matches the save.
void FormGamePlay::EndSkinTrial() {
    GameSave* save = DataLoader::gameSave.get();
    if (!save || !save->listCharSkin) return;
    const int id = save->idCharSkin;
    if (id < 0 || static_cast<size_t>(id) >= save->listCharSkin->size()) return;
    CharSkin_Save& skin = (*save->listCharSkin)[static_cast<size_t>(id)];
    // All three must hold for the skin to be taken away: it is an ad skin, it was not bought, and
    // it was unlocked for one game. Other skins stay worn.
    if (skin.amountVideAds < 1 || skin.isBuy || !skin.play1Game_Unlock1Time) return;
    skin.isUnlock = false;
    save->idCharSkin = 0;
    const GUIManager* gui = GUIManager::instance;
    // The save is changed even when no character or model exists yet; only the redressing is
    // skipped.
    CharacterBase* first = gui && !gui->listAllChar.empty() ? gui->listAllChar[0].get() : nullptr;
    if (first && first->characterModel) first->characterModel->SetSkinModel(0, first);
    DataLoader::SaveGame();
}

// Called once a second by LobbyRefreshRoutine. It either keeps the countdown running or, once the
// time has passed, opens the mode and swaps the lock pictures.
void FormGamePlay::RefreshZombieCityLock() {
    GameSave* save = DataLoader::gameSave.get();
    if (!save) return;
    GameObject* countdown = txt_ZombieCity_TimeUnlock ? txt_ZombieCity_TimeUnlock->gameObject() : nullptr;
    if (save->unlockZombieCity) {
        if (countdown) countdown->SetActive(false);
        return;
    }
    const std::optional<DateTime> finished = DateTime::Parse(save->timeCompletedTutorial);
    if (!finished) {
        // This runs every second, so the flag limits the warning to one per form instead of
        // filling the log.
        if (!unlockTimeWarned_)
            Log::Warning("FormGamePlay: the tutorial's end time \"{}\" is not a date; no countdown",
                         save->timeCompletedTutorial);
        unlockTimeWarned_ = true;
        if (countdown) countdown->SetActive(false);
        return;
    }
    // The deadline is the tutorial's end plus the unlock minutes, compared in whole seconds. With
    // 90 seconds to go the label reads "01 : 30". The 64-bit factor keeps the minutes-to-seconds
    // product from overflowing an int.
    const int64_t left = finished->AddSeconds(int64_t{kZombieCityUnlockMinutes} * 60).TotalSeconds() -
                         DateTime::Now().TotalSeconds();
    // Zero still counts as locked, so "00 : 00" is shown before the mode opens on a later pass.
    if (left >= 0) {
        if (countdown) countdown->SetActive(true);
        txt_ZombieCity_TimeUnlock->text = CountdownText(left);
        return;
    }
    // From now on the early return above is taken, so the two lock objects are switched here just
    // once, at the moment of opening.
    save->unlockZombieCity = true;  // written with the next save
    if (obj_ZombieCity_Lock) obj_ZombieCity_Lock->SetActive(false);
    if (obj_ZombieCity_Unlock) obj_ZombieCity_Unlock->SetActive(true);
    if (countdown) countdown->SetActive(false);
}

// Polls once a second until a video is ready, then shows the offer, starts its shake and ends.
// Each showing of the lobby therefore needs a fresh start of this routine.
Routine FormGamePlay::StartBiggerRoutine() {
    for (;;) {
        co_await WaitForSeconds{1.0f};
        // Checked after the wait, since the player may have left the lobby during that second.
        if (!isMainMenu) co_return;
        try {
            if (isVideoReady()) {
                if (obj_Video) obj_Video->SetActive(true);
                if (AnalyticsManager* analytics = AnalyticsManager::me)
                    analytics->post_event_ads_reward_click(kStartBiggerPlacement);
                // Started after the button is switched on, because ShakeRoutine ends as soon as it
                // finds the button hidden.
                StartCoroutine(ShakeRoutine());
                const GameManager* gm = GameManager::instance;
                // The web time serves only to count offline earnings, so it is not asked for once
                // they have been counted.
                if (gm && !gm->isCheckedEarning) StartWebTimeLookup();
                co_return;
            }
        } catch (const std::exception& e) {
            Log::Error("Loi FormMainMenu/Show() {}", e.what());
            co_return;
        }
    }
}

Routine FormGamePlay::ShakeRoutine() {
    for (;;) {
        co_await WaitForSeconds{kShakeSeconds};
        if (!obj_Video || !obj_Video->activeSelf() || !isMainMenu) co_return;
        // The rest position is read only while the tween is off; read in mid-swing, it would make
        // the button creep sideways with every shake. A button resting at x 100 gets from 100 and
        // to 118.
        if (TweenPosition* shake = twn_Pos_Video; shake && !shake->enabled()) {
            // Side to side about where the button rests (its curve ends back at the start).
            shake->from = shake->value();
            shake->to = shake->from + Vector3(kShakeReach, 0, 0);
        }
        PluginExtension::PlayAToZ(twn_Pos_Video);
    }
}

// Refreshes before it waits, so the countdown is right as soon as the lobby appears, not a second
// later.
Routine FormGamePlay::LobbyRefreshRoutine() {
    for (;;) {
        GameManager* gm = GameManager::instance;
        if (!gm) co_return;
        // A hidden menu is brought up here only after more than kSlideReloads passes, or when the
        // video offer is already showing.
        if (obj_AllMainMenu && !obj_AllMainMenu->activeSelf() &&
            (gm->amountReloadForm > kSlideReloads || (obj_Video && obj_Video->activeSelf()))) {
            // Shown in place: its slides switched off before it wakes them.
            for (const Ref<TweenPosition>& slide : twn_Pos_MainMenu)
                if (TweenPosition* t = slide) t->SetEnabled(false);
            if (TweenPosition* t = twn_Pos_Gold_MainMenu) t->SetEnabled(false);
            obj_AllMainMenu->SetActive(true);
        }
        RefreshZombieCityLock();
        co_await WaitForSeconds{1.0f};
        // The manager is looked up again because it may have gone during the wait. The pass is
        // counted even if the lobby was left meanwhile.
        if (GameManager* g = GameManager::instance) g->amountReloadForm += 1;
        if (!isMainMenu) co_return;
    }
}

void FormGamePlay::StartWebTimeLookup() {
    // One lookup at a time: replacing webTime_ while it runs would drop a request still waiting
    // for its answer.
    if (webTime_ && webTime_->running()) return;
    PlatformServices* platform = CurrentPlatform();
    if (!platform) return;  // no network services in this run (a test of the screens alone)
    // After failed lookups the lobby waits longer and longer before asking again.
    if (const GameManager* gm = GameManager::instance;
        gm && !gm->webTimeRetry.MayTry(Time::realtimeSinceStartupAsDouble()))
        return;
    webTime_ = std::make_unique<WebTimeLookup>(platform->http(), platform->settings().webTime);
    // The answer may come after the form has gone, so the callback goes through this Ref and tests
    // it before calling OnWebTime.
    Ref<FormGamePlay> self = this;
    webTime_->Start([self](std::optional<DateTime> now) {
        // The retry state lives in the manager, not the form, so success or failure is recorded
        // even when the form no longer exists.
        if (GameManager* gm = GameManager::instance) {
            if (now)
                gm->webTimeRetry.Succeeded();
            else
                gm->webTimeRetry.Failed(Time::realtimeSinceStartupAsDouble());
        }
        if (FormGamePlay* form = self; form && now) form->OnWebTime(*now);
    });
}

void FormGamePlay::OnWebTime(const DateTime& now) {
    GameManager* gm = GameManager::instance;
    const GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save) return;
    const std::optional<int> seconds = WebTimeLookup::EarningSeconds(save->timeOfflineEarning, now);
    // isCheckedEarning stays false here, so a later lookup may still do the count.
    if (!seconds) {
        Log::Warning("FormGamePlay: the offline-earning time \"{}\" is not a date; nothing counted",
                     save->timeOfflineEarning);
        return;
    }
    // The base and the playing time are set together, so the time played counts from this moment.
    // The flag then keeps StartBiggerRoutine from starting another lookup.
    gm->timeEarning_Base = *seconds;
    gm->timeEarning_Playing = 0;
    gm->isCheckedEarning = true;
}

}  // namespace vantorel
