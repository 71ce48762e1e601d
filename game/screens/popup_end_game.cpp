// Popup_EndGame: the settlement of a match, its reports, and the ways on (rating, interstitial,
// tripling video, scene change). The layouts are filled in popup_end_game_layouts.cpp and the
// prefab is built in popup_end_game_prefab.cpp.
#include "game/screens/popup_end_game.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/timer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_scale.h"
#include "game/combat/player_controller.h"
#include "game/common/date_time.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_rate.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"

namespace vantorel {

namespace {

// The ad request and the click, completion and failure events all pass this one name. ShowX3 in
// the layouts spells the same text as a literal, so the two must change together.
constexpr const char* kX3Placement = "X3 Gold";
constexpr float kButtonRefreshSeconds = 1.0f;
constexpr float kRankUpDelay = 0.9f;  // seconds after the results before the rank-up shows

// The name of mode `idMode` as the save's mode list has it; "Error" outside the list.
std::string ModeName(const GameSave& save, int idMode) {
    // Mode -1, the tutorial, is an ordinary value here, so the sign is tested before the cast to
    // an unsigned index.
    if (save.gameMode && idMode >= 0 && static_cast<size_t>(idMode) < save.gameMode->size())
        return (*save.gameMode)[static_cast<size_t>(idMode)].name;
    return "Error";
}

// Points into the save's own list, so a write through the result changes the save. The result is
// null without a list or for a mode outside it, which includes -1, so callers test it first.
GameMode_Save* ModeRecord(GameSave& save, int idMode) {
    if (save.gameMode && idMode >= 0 && static_cast<size_t>(idMode) < save.gameMode->size())
        return &(*save.gameMode)[static_cast<size_t>(idMode)];
    return nullptr;
}

// An index past either end reads the nearest entry: placing 12 in a table of ten reads entry 9. An
// empty table gives 0.
int TableAt(const std::vector<int>& table, long index) {
    if (table.empty()) return 0;
    return table[static_cast<size_t>(std::clamp<long>(index, 0, static_cast<long>(table.size()) - 1))];
}

}  // namespace

int Popup_EndGame::Tripled(int gold) {
    // The limits are compared by division because the product itself could overflow a signed int.
    // 715827882 still triples to 2147483646; one more gives INT_MAX, and large negative amounts
    // stop at INT_MIN in the same way.
    return gold > INT_MAX / 3 ? INT_MAX : gold < INT_MIN / 3 ? INT_MIN : gold * 3;
}

int Popup_EndGame::ExperienceFor(int mode, int top, int amountAI,
                                 const std::vector<int>& amountReward_ByTop) {
    // A negative placing is treated as first place.
    const long t = std::max(top, 0);
    // The halving is an integer division, so an entry of 5 gives 2.
    if (mode == 2) return TableAt(amountReward_ByTop, t) / 2;
    if (mode == 1) {
        // The placing's tenth of the field: 0 for the best tenth, at most 9 for the last.
        const long field = std::max(amountAI, 1);
        // Placing 7 in a field of 50 is 14 percent, hence entry 1, doubled. A placing equal to the
        // field would give 10, which the upper limit brings back to 9.
        return TableAt(amountReward_ByTop, std::min<long>((t * 100 / field) / 10, 9)) * 2;
    }
    return TableAt(amountReward_ByTop, t);
}

bool Popup_EndGame::GrantExperience(GameSave& save, int e, const std::vector<int>& amountExp_NextRank) {
    const long ranks = static_cast<long>(amountExp_NextRank.size());
    const long sum = static_cast<long>(save.exp) + e;
    // The next rank must exist in the table, so the threshold of the last rank promotes nobody and
    // experience simply piles up there. With thresholds 100, 100, 300, a rank 0 save holding 90
    // that gains 150 reaches rank 1 with 140 left; although 140 already passes the second
    // threshold, that step waits for the next match.
    if (save.rank >= 0 && save.rank < ranks && save.rank + 1 < ranks &&
        sum >= amountExp_NextRank[static_cast<size_t>(save.rank)]) {
        save.exp = static_cast<int>(
            std::min<long>(sum - amountExp_NextRank[static_cast<size_t>(save.rank)], INT_MAX));
        save.rank += 1;
        return true;
    }
    // Without a promotion the whole sum is kept, bounded below by 0 should `e` be negative.
    save.exp = static_cast<int>(std::clamp<long>(sum, 0, INT_MAX));
    return false;
}

const char* Popup_EndGame::Advice(int top, int amountAI) {
    const int v = std::max(amountAI, 1);
    // The field is cut into fifths and `top` counts from 0. In a field of 50 the limits are 10,
    // 20, 30 and 40, so placing 12 gets the second line and placing 40 the last.
    if (top < v / 5) return "You're close to enter next Zone.";
    if (top < 2 * v / 5) return "You're almost there.";
    if (top < 3 * v / 5) return "You're doing good, try again to unlock next Zone.";
    if (top < 4 * v / 5) return "You're far from next Zone, try again.";
    return "Too bad, try again.";
}

void Popup_EndGame::PayLeftoverGold(GameManager& gm, GameSave& save) {
    // Gold an earlier match left unpaid (the lobby that pays it never showed) is paid now, before
    // this match's gold takes its place.
    if (save.goldIcrease == 0) return;
    Log::Warning("Popup_EndGame: {} gold of an earlier match was still pending; paid now", save.goldIcrease);
    // The pending amount is emptied before it is paid, so a save made during the payment could not
    // hold the same gold as both pending and paid.
    const int pending = std::exchange(save.goldIcrease, 0);
    gm.ChangeGold(pending, "EndGame_" + ModeName(save, save.idMode), true);
    // Saved at once, so the payment does not depend on the rest of the settlement reaching its own
    // save.
    DataLoader::SaveGame();
}

// The order of the steps matters. Leftover gold is paid before this match's amount overwrites it,
// and the entry values are copied before the layout moves the zone or day on. The layout sets
// `top`, which the experience, the best results and the report then read, and the save to disk
// comes after them all.
void Popup_EndGame::Show() {
    PopupBase::Show();
    // The popup can be shown again, so the flags of the last showing are cleared. A fallback wait
    // left from it is stopped too; otherwise it would change the scene in the middle of the new
    // results.
    isEvent_Click = false;
    isVideoAds = false;
    leaving_ = false;
    if (IsCoroutineRunning(coroutine_BackFormMainMenu)) StopCoroutine(coroutine_BackFormMainMenu);
    coroutine_BackFormMainMenu = {};

    GameManager* gm = GameManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    GUIManager* gui = GUIManager::instance;
    // Without these two there is nothing to read or to pay. The prompt is switched on directly
    // because the delayed one is scheduled by the Fill methods, which this path skips.
    if (!gm || !save) {
        Log::Error("Popup_EndGame: shown without the game manager or the save record; nothing settled");
        ShowOnly(obj_TutMode);
        if (GameObject* prompt = obj_TouchToContinue_Tut) prompt->SetActive(true);
        return;
    }
    PayLeftoverGold(*gm, *save);

    // Holds the match as it was played. FillLastMan and FillZombieCity advance the zone and the
    // day in the save, while the pictures, the experience and the report still need the old
    // values.
    Entry entry;
    entry.gm = gm;
    entry.save = save;
    entry.player = gui ? gui->playerInstance.get() : nullptr;
    entry.mode = save->idMode;
    entry.gold = save->gold;
    entry.rank = save->rank;
    entry.zombie_level = save->zombie_level;
    // The tutorial's -1 has no record of its own, so Survival's record supplies the map.
    const GameMode_Save* record = ModeRecord(*save, entry.mode < 0 ? 1 : entry.mode);
    entry.map = record ? record->idMap : 0;
    // With an empty catalogue the map number stays unchecked, which is why later reads of listMap
    // first test that it has entries.
    if (!gm->listMap.empty() && (entry.map < 0 || entry.map >= static_cast<int>(gm->listMap.size()))) {
        Log::Error("Popup_EndGame: map {} is not in the catalogue; map 0 is shown", entry.map);
        entry.map = 0;
    }
    if (entry.player) {
        const int skin = entry.player->idCharSkin;
        if (skin >= 0 && static_cast<size_t>(skin) < gm->listCharSkin.size()) {
            const Data_CharSkin& worn = gm->listCharSkin[static_cast<size_t>(skin)];
            // The property value is a percentage: 50 makes the factor 1.5. Any other kind of skin
            // leaves it at 1.
            if (worn.property == Property_CharSkin::Gold)
                entry.b = 1 + static_cast<float>(worn.valueProperty) * 0.01f;
        }
    }
    rankAtEntry_ = entry.rank;

    // The results take the screen: no steering hint, the follow camera back, no prompts yet.
    if (gui) {
        if (auto* hint = dynamic_cast<Component*>(Object::Resolve(gui->tutorial.handle())))
            hint->gameObject()->SetActive(false);
        if (vantorel::camFollower* cam = gui->camFollower ? gui->camFollower.get() : camFollower::Instance)
            cam->EnableCamera();
    }
    // Hidden before the layout is filled, because each Fill method brings its own prompt back
    // after a delay. One left on from an earlier showing could otherwise be pressed straight away.
    for (const Ref<GameObject>& prompt :
         {obj_TouchToContinue_Tut, obj_TouchToContinue_KillBy, obj_TouchToContinue_LastMan,
          obj_Home_ZombieCity_Lose, obj_Home_ZombieCity_Win, obj_Continue_ZombieCity_Lose,
          obj_Continue_ZombieCity_Win})
        if (GameObject* p = prompt) p->SetActive(false);
    if (PlayerController* p = entry.player) {
        if (TweenScale* ring = p->twn_Scale_RangeAttack) ring->gameObject()->SetActive(false);
        if (TweenScale* ring = p->twn_Scale_RangeAttack_Fake) ring->gameObject()->SetActive(false);
    }

    // 4. The layout of the mode, which sets the gold base g and the placing.
    bool unlockedZone = false;
    // This is the gold before the skin's factor. The best score and the report use it as it
    // stands, while the pending gold is multiplied by `b` further down.
    int g = 0;
    switch (entry.mode) {
        case 1:
            g = FillSurvival(entry, unlockedZone);
            break;
        case 2:
            g = FillZombieCity(entry);
            break;
        case -1:
            g = FillTutorial(entry);
            break;
        // Mode 0 also lands here. It is a valid record index, so its best results are still
        // updated below.
        default:
            Log::Warning("Popup_EndGame: mode {} has no layout of its own; the plain one is shown",
                         entry.mode);
            g = FillTutorial(entry);
            break;
    }

    // 5, 6. Rank experience by placing, at most one rank per match.
    const int amountAI = gm->listMap.empty() ? 1 : gm->listMap[static_cast<size_t>(entry.map)].amountAI;
    // Must follow the layout, which sets `top`. A lost Vazodo Rero day arrives with 99, and the
    // table lookup bounds that to an existing entry.
    const int e = ExperienceFor(entry.mode, top, amountAI, gm->amountReward_ByTop);
    const bool rankedUp = GrantExperience(*save, e, gm->amountExp_NextRank);

    // 7, 8. The pending gold, paid by the next lobby.
    save->goldIcrease =
        static_cast<int>(std::clamp(std::trunc(static_cast<double>(entry.b) * g),
                                    static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    save->timeQuit = DateTime::Now().ToText();

    // 9. Best results of the mode: a newly unlocked zone keeps the placing its reset gave it.
    if (entry.mode >= 0) {
        if (GameMode_Save* best = ModeRecord(*save, entry.mode)) {
            best->bestCore = std::max(best->bestCore, g);
            // A lower placing is better, so the minimum wins. FillLastMan has already stored the
            // new zone's starting placing, say 49; comparing it with 9999 keeps 49, whereas this
            // match's 0 would mark the new zone as already won.
            best->top = std::min(best->top, unlockedZone ? 9999 : top);
        }
    }

    // 10. A skin lent for one match after a video goes back at the next lobby.
    if (save->listCharSkin && save->idCharSkin >= 0 &&
        static_cast<size_t>(save->idCharSkin) < save->listCharSkin->size()) {
        CharSkin_Save& skin = (*save->listCharSkin)[static_cast<size_t>(save->idCharSkin)];
        // A bought skin is left alone even if videos were watched for it, and a skin already
        // marked needs no second mark.
        if (skin.amountVideAds > 0 && !skin.isBuy && !skin.play1Game_Unlock1Time)
            skin.play1Game_Unlock1Time = true;
    }

    // 11.
    if (save->playTime < INT_MAX) save->playTime += 1;
    // Both counters stop at INT_MAX instead of wrapping. The report runs after this step and
    // subtracts one from playTime, so the first match is reported as 0.
    if (save->playTime_Session < INT_MAX) save->playTime_Session += 1;

    // 12.
    StartCoroutine(RefreshX3Buttons());

    // 13.
    Report(entry, g);

    // 14. The first match after the tutorial counts as Survival from now on. One save holds all.
    if (save->idMode == -1) save->idMode = 1;
    // The mode switch just above comes after the report, which works from the entry's mode. From
    // here on the ways out read mode 1 for a finished tutorial.
    DataLoader::SaveGame();

    // The rank rises in the results; the badge shows it once the results have come in.
    if (rankedUp && gui) {
        // Both ranks are copied now, so the badge shows this match's step whatever the save holds
        // when the timer fires.
        const int from = rankAtEntry_, to = save->rank;
        Ref<Popup_EndGame> self(this);
        Timer::Schedule(this, kRankUpDelay, [self, from, to] {
            Popup_EndGame* p = self.get();
            const bool video = AdsManager::Ins && AdsManager::Ins->showingVideoAds;
            // The badge is dropped if the player is leaving or a video is on screen. The new rank
            // is already saved, so just the display is lost.
            if (p && !p->leaving_ && !video && GUIManager::instance)
                GUIManager::instance->ShowPopup_RankUp(from, to);
        });
    }
}

void Popup_EndGame::Report(const Entry& entry, int g) {
    AnalyticsManager* a = AnalyticsManager::me;
    if (!a) return;
    // Show calls this before it saves, so an exception escaping from here would cost the player
    // the whole settlement.
    try {
        const GameSave& save = *entry.save;
        const GameManager& gm = *entry.gm;
        const std::string weapon =
            save.idWeapon >= 0 && static_cast<size_t>(save.idWeapon) < gm.listWeapon.size()
                ? gm.listWeapon[static_cast<size_t>(save.idWeapon)].nameWeapon
                : std::string("Error");
        // A mode without an entry in the list, the tutorial among them, is reported as "Tut".
        const bool inModes =
            save.gameMode && entry.mode >= 0 && static_cast<size_t>(entry.mode) < save.gameMode->size();
        a->post_event_level_end(save.playTime - 1, inModes ? ModeName(save, entry.mode) : "Tut", weapon, top,
                                g, entry.rank);
        const int revive = entry.player ? entry.player->isRebornCount : 0;
        if (entry.mode == 1) {
            // This event counts placings from 1, while the level-end event above sends `top`
            // counted from 0.
            a->post_event_play_survival_end(top + 1, revive, entry.gold, weapon, entry.map);
        } else if (entry.mode == 2) {
            if (save.zombie_level != 364) {
                // The played day goes out counted from 1: entry level 4 is sent as 5. A missing
                // player counts as a win, the same rule FillZombieCity uses.
                const bool lost = entry.player && entry.player->Hp < 1;
                a->post_event_play_zombie_end(lost ? "lose" : "win", revive, entry.zombie_level + 1, weapon,
                                              std::string(EnumName(gm.ability_Cur)));
            }
        } else if (entry.mode != -1) {
            Log::Error("Lỗi Bắn Event trong PopupEndGame");
        }
        a->post_event_check_point(save.playTime - 1, save.secondsPlayed);
    } catch (const std::exception& ex) {
        Log::Error("Popup_EndGame: the match report failed: {}", ex.what());
    }
}

Routine Popup_EndGame::RefreshX3Buttons() {
    // Availability can change while the results are open, so it is asked again every second. Only
    // the picture changes: a press is still accepted with the "off" look and then ends in the
    // failure path if no video comes. All four buttons are updated, so the loop need not know
    // which layout is on show.
    for (;;) {
        const bool ready = AdsManager::Ins && AdsManager::Ins->isRewardedVideoAvailable();
        for (const Ref<Image>& look : {img_BtnX3Gold_KillBy, img_BtnX3Gold_LastMan,
                                       img_BtnX3Gold_ZombieCity_Lose, img_BtnX3Gold_ZombieCity_Win})
            if (Image* img = look) img->sprite = ready ? sprite_BtnOn : sprite_BtnOff;
        co_await WaitForSeconds{kButtonRefreshSeconds};
    }
}

// --- ways on ---

bool Popup_EndGame::RatingCondition() const {
    const GameSave* save = DataLoader::gameSave.get();
    // The entries below are indexed directly, so a short or missing list has to end the question
    // here.
    if (!save || !save->gameMode || save->gameMode->size() < GameMode_Save::kModeCount) return false;
    const auto& modes = *save->gameMode;
    if (save->idMode == 2) {
        const PlayerController* player =
            GUIManager::instance ? GUIManager::instance->playerInstance.get() : nullptr;
        // The day has already moved on when this is asked. Winning level 0 leaves 1, which does
        // not pass; winning level 1 leaves 2, so the second day survived is the first that can
        // ask.
        return save->starRate_Zombie < 0 && save->zombie_level > 1 && player && player->Hp > 0;
    }
    return save->starRate < 0 && (modes[0].top < 5 || modes[1].bestCore > 8);
}

bool Popup_EndGame::InterstitialCondition() const {
    const GameSave* save = DataLoader::gameSave.get();
    if (!save || !save->gameMode || save->gameMode->size() < GameMode_Save::kModeCount) return false;
    const auto& modes = *save->gameMode;
    // The match just settled is already counted, so the first match ends without an interstitial.
    // Watching the tripling video also spares the player one.
    return save->playTime > 1 && !isVideoAds &&
           (modes[0].top < 6 || modes[1].bestCore > 2 || modes[2].bestCore > 5);
}

void Popup_EndGame::BtnContinue() {
    WayOn(false, "??? Lỗi BtnContinue");
}

void Popup_EndGame::BtnHome() {
    WayOn(true, "??? Lỗi BtnHome");
}

void Popup_EndGame::BtnClose() {
    const GameSave* save = DataLoader::gameSave.get();
    if (save && save->idMode == 2)
        BtnHome();
    else
        BtnContinue();
}

void Popup_EndGame::WayOn(bool isBackHome, const char* errorText) {
    // Taken before anything else, so a second press during the rating popup or the advert does
    // nothing. ChangeScene releases it if the switch cannot begin.
    if (leaving_) return;
    leaving_ = true;
    GUIManager* gui = GUIManager::instance;
    if (gui) gui->PlayClickSound();
    try {
        const GameSave* save = DataLoader::gameSave.get();
        const GameManager* gm = GameManager::instance;
        // In a Day Z run "continue" means going home, and it goes there without a rating or an
        // interstitial.
        if (!isBackHome && save && save->idMode == 2 && gm && gm->isDayZ_Playing) {
            ChangeScene(true);
            return;
        }
        if (RatingCondition() && gui) {
            // If no rating popup comes back, control falls through to the interstitial question
            // below.
            if (Popup_Rate* rate = gui->ShowPopup_Rate()) {
                for (const Ref<GameObject>& root : {obj_TutMode, obj_SurvivalMode, obj_ZombieCity})
                    if (GameObject* r = root) r->SetActive(false);
                // The popup may be gone by the time the rating closes, so the callback holds a Ref
                // and checks it instead of capturing `this`.
                Ref<Popup_EndGame> self(this);
                rate->OnClosed = [self, isBackHome] {
                    Popup_EndGame* p = self.get();
                    if (!p) return;
                    const GameSave* s = DataLoader::gameSave.get();
                    // A rating below 3, a still negative one included, goes through the
                    // interstitial without asking InterstitialCondition. From 3 upward the player
                    // goes straight on.
                    if (s && s->starRate < 3)
                        p->ShowInter(isBackHome);
                    else
                        p->ChangeScene(isBackHome);
                };
                return;
            }
        }
        if (InterstitialCondition())
            ShowInter(isBackHome);
        else
            ChangeScene(isBackHome);
    } catch (const std::exception& e) {
        Log::Error("{} {}", errorText, e.what());
        // The buttons are already locked at this point, so the scene change is attempted even
        // after a failure; otherwise the player would be stuck in the results.
        ChangeScene(isBackHome);
    }
}

void Popup_EndGame::ShowInter(bool isBackHome) {
    try {
        const bool ios = GameManager::instance && GameManager::instance->isIOS;
        if (ios) GUIManager::isPause = true;
        if (AnalyticsManager::me) AnalyticsManager::me->post_event_ad_inters_trigger();
        // Started before the advert is requested, so an advert that never reports back cannot hold
        // the player. Whichever finishes first calls ChangeScene, which stops this wait.
        if (!IsCoroutineRunning(coroutine_BackFormMainMenu))
            coroutine_BackFormMainMenu = StartCoroutine(BackAfterFallback(isBackHome));
        if (!AdsManager::Ins) {
            ChangeScene(isBackHome);
            return;
        }
        Ref<Popup_EndGame> self(this);
        AdsManager::Ins->ShowInterstitial("EndGame", [self, isBackHome, ios] {
            if (ios) GUIManager::isPause = false;
            if (Popup_EndGame* p = self.get()) p->ChangeScene(isBackHome);
        });
    } catch (const std::exception& e) {
        Log::Error("??? Lỗi ShowInter {}", e.what());
        ChangeScene(isBackHome);
    }
}

Routine Popup_EndGame::BackAfterFallback(bool isBackHome) {
    co_await WaitForSeconds{kInterstitialFallback};
    // Cleared before the call, because ChangeScene would otherwise find this coroutine still
    // running and stop it from inside itself.
    coroutine_BackFormMainMenu = {};
    ChangeScene(isBackHome);
}

void Popup_EndGame::ChangeScene(bool isBackHome) {
    if (IsCoroutineRunning(coroutine_BackFormMainMenu)) StopCoroutine(coroutine_BackFormMainMenu);
    coroutine_BackFormMainMenu = {};
    GUIManager* gui = GUIManager::instance;
    const GameManager* gm = GameManager::instance;
    const GameSave* save = DataLoader::gameSave.get();
    if (!gui || !gm || !save) {
        Log::Error("Popup_EndGame: no screen manager, game manager or save record to leave the results with");
        return;
    }
    // The advert's callback, the fallback and the video can each arrive here; once a switch is
    // under way the later calls are dropped.
    if (gui->isChangeForm || gui->async) return;  // already on its way
    FormUI next = FormUI::None;
    if (save->idMode == 2 && !isBackHome) {
        next = FormUI::FormZombieCity;
    } else if (!gm->listMap.empty()) {
        // Home leads to the scene of Survival's current zone, whichever mode was played.
        // FillLastMan may have raised that zone already, so winning zone 1 opens the scene of zone
        // 2.
        int idMap = save->gameMode && save->gameMode->size() > 1 ? (*save->gameMode)[1].idMap : 0;
        idMap = std::clamp(idMap, 0, static_cast<int>(gm->listMap.size()) - 1);
        next = gm->listMap[static_cast<size_t>(idMap)].formUI;
    }
    gui->ChangeForm(next);
    if (!gui->isChangeForm && !gui->async) {
        // The switch could not begin (its scene is missing): the results stay usable.
        Log::Error("Popup_EndGame: the way on could not begin; the results stay open");
        // WayOn may have hidden the layouts behind the rating popup. The buttons are released and
        // the one layout that was on show is brought back.
        leaving_ = false;
        for (const Ref<GameObject>& root : {obj_TutMode, obj_SurvivalMode, obj_ZombieCity})
            if (GameObject* r = root; r && r == activeRoot_.get()) r->SetActive(true);
    }
}

// --- tripling ---

void Popup_EndGame::BtnX3Reward() {
    if (leaving_ || isVideoAds) return;
    GUIManager* gui = GUIManager::instance;
    if (gui) gui->PlayClickSound();
    const GameSave* save = DataLoader::gameSave.get();
    const int mode = save ? save->idMode : 0;
    AnalyticsManager* a = AnalyticsManager::me;
    // The mode's own click event goes out once per showing, while the general reward click below
    // is sent on each accepted press.
    if (!isEvent_Click) {
        if (mode == 1) {
            if (a) a->post_event_show_x3_survival_click();
        } else if (mode == 2) {
            if (a) a->post_event_show_x3_zombie_click();
        } else {
            Log::Error("Popup_EndGame: a tripling press in mode {}", mode);
        }
        isEvent_Click = true;
    }
    if (a) a->post_event_ads_reward_click(kX3Placement);
    Ref<Popup_EndGame> self(this);
    auto onFinish = [self] {
        // The reward is the player's whatever became of the results: granted and saved first.
        if (GameSave* s = DataLoader::gameSave.get()) {
            if (s->amountVideo < INT_MAX) s->amountVideo += 1;
            // The pending amount already includes the skin's factor and its truncation, so 37
            // becomes 111.
            s->goldIcrease = Tripled(s->goldIcrease);
            DataLoader::SaveGame();
        }
        if (AnalyticsManager::me) AnalyticsManager::me->post_event_ads_reward_complete(kX3Placement);
        if (Popup_EndGame* p = self.get()) p->OnX3Watched();
    };
    auto onFail = [] {
        if (AnalyticsManager::me) AnalyticsManager::me->post_event_ads_reward_fail(kX3Placement);
    };
    // Without an ad manager the press is reported as failed. Failure changes no state, so the
    // button can be pressed again.
    if (AdsManager::Ins)
        AdsManager::Ins->ShowRewardedAd(kX3Placement, onFinish, onFail);
    else
        onFail();
}

void Popup_EndGame::OnX3Watched() {
    // Besides blocking a second tripling, this makes InterstitialCondition answer no for the rest
    // of the showing.
    isVideoAds = true;
    const GameSave* save = DataLoader::gameSave.get();
    // Read after the callback has tripled and saved the amount, so the labels show the new total.
    const std::string gold = std::to_string(save ? save->goldIcrease : 0);
    for (const Ref<GameObject>& button :
         {obj_BtnX3Gold_KillBy, obj_BtnX3Gold_LastMan, obj_X3Gold_ZombieCity_Lose, obj_X3Gold_ZombieCity_Win})
        if (GameObject* b = button) b->SetActive(false);
    for (const Ref<Text>& text :
         {txt_Gold_KillBy, txt_Gold_LastMan, txt_Gold_ZombieCity_Lose, txt_Gold_ZombieCity_Win})
        if (Text* t = text) t->text = gold;
    if (leaving_) return;  // a way on already runs; it leaves the results
    leaving_ = true;
    // Goes to the scene change directly instead of through WayOn, so no rating or interstitial
    // follows a watched video.
    ChangeScene(true);
}

}  // namespace vantorel
