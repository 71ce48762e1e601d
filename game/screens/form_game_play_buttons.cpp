// FormGamePlay: the lobby's and the HUD's buttons, and the player's name.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/utf8.h"
#include "game/combat/player_controller.h"
#include "game/common/date_time.h"
#include "game/common/platform_access.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"
#include "game/match/game_manager.h"
#include "game/presentation/cam_follower.h"
#include "game/presentation/indicator.h"
#include "game/presentation/player_material_changer.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

// Characters a shown name may not hold: controls, the direction overrides and isolates (which
// would turn the text around them), line and paragraph separators, the byte-order mark, and the
// replacement character that stands for malformed bytes.
bool IsRefused(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 || cp == 0x2029 ||
           cp == 0xFEFF || cp == Utf8::kReplacement;
}

// Runs on what IsRefused let through, so tabs and line breaks are already gone and only the
// printable kinds of blank need listing.
bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A);
}

}  // namespace

// Works in four ordered steps on whole code points: drop the refused ones, skip leading spaces,
// cut to the limit, then trim the end. Reload_Name relies on the result never being empty.
std::string FormGamePlay::CleanName(std::string_view name) {
    std::vector<uint32_t> kept;
    // Decoding first makes the limit count code points rather than bytes, so a cut can't split a
    // multi-byte character.
    for (uint32_t cp : Utf8::Decode(name))
        if (!IsRefused(cp)) kept.push_back(cp);
    size_t begin = 0, end = kept.size();
    while (begin < end && IsSpace(kept[begin])) ++begin;
    // The cut comes after the leading trim, so leading spaces don't use up the limit, and before
    // the trailing trim, because it can land just behind a space. With 20 characters left and a
    // space as the 16th, the cut keeps 16 and the trim below leaves 15.
    if (end - begin > kNameMaxLength) end = begin + kNameMaxLength;
    while (end > begin && IsSpace(kept[end - 1])) --end;
    // Reached for an empty field, but also for one holding only spaces or refused characters.
    if (begin == end) return kDefaultName;
    std::string out;
    for (size_t i = begin; i < end; ++i) Utf8::Append(out, kept[i]);
    return out;
}

void FormGamePlay::ApplyDebugConsoleRule(const std::string& name) {
    const PlatformServices* platform = CurrentPlatform();
    // One arm is a temporary, so the conditional yields a temporary string, which the reference
    // keeps alive until the function returns.
    const std::string& consoleName = platform ? platform->settings().debugConsoleName : std::string();
    // An empty setting switches the rule off; otherwise the match is exact, case included, against
    // the cleaned name.
    if (consoleName.empty() || name != consoleName) return;
    if (Canvas* console = debugConsoleCanvas) console->SetEnabled(true);
}

void FormGamePlay::Reload_Name() {
    GameSave* save = DataLoader::gameSave.get();
    InputField* field = txt_Name;
    if (!save || !field) return;
    const std::string name = CleanName(field->text());
    // The field is rewritten only when cleaning changed something, and silently, so the correction
    // doesn't count as another edit.
    if (field->text() != name) field->SetTextWithoutNotify(name);
    // Stored before the player is looked up, so the name is kept even when no player stands in the
    // scene.
    save->user_name = name;
    DataLoader::SaveGame();
    const GUIManager* gui = GUIManager::instance;
    if (PlayerController* player = gui ? gui->playerInstance.get() : nullptr) {
        player->namePlayer = name;
        // The tag is set up from the player, so this has to follow the change of namePlayer.
        if (Indicator* tag = player->indicator) tag->setUpIndicator(player);
    }
    ApplyDebugConsoleRule(name);
}

void FormGamePlay::BtnWeapon() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    gui->PlayClickSound();
    gui->ShowPopup_Weapon();
}

void FormGamePlay::BtnCharSkin() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    gui->PlayClickSound();
    gui->ShowPopup_CharacterSkin();
}

// The lobby's settings are the pause popup with its way home hidden; the match's pause button
// opens the same popup, which pauses the game.
void FormGamePlay::BtnSetting() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    gui->PlayClickSound();
    gui->ShowPopup_Pause(false, false, true);
}

void FormGamePlay::BtnPause() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    gui->PlayClickSound();
    gui->ShowPopup_Pause(false, false, false);
}

// Call it after the chooser has stepped: it reads the player's idMaterial as it stands then. An id
// outside listColors leaves the old colour in place, but the tag is still set up again.
void FormGamePlay::AfterColourStep() {
    const GameManager* gm = GameManager::instance;
    const GUIManager* gui = GUIManager::instance;
    PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
    if (!gm || !player) return;
    const int id = player->idMaterial;
    if (id >= 0 && static_cast<size_t>(id) < gm->listColors.size())
        player->color = gm->listColors[static_cast<size_t>(id)];
    if (Indicator* tag = player->indicator) tag->setUpIndicator(player);
}

void FormGamePlay::BtnLeft() {
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
    PlayerMaterialChanger* changer = playerMaterialChanger;
    if (!changer || !DataLoader::gameSave) return;
    // The chooser is set to the saved colour on each press, so the step starts from the record and
    // not from an index left over in the chooser.
    changer->currentIndex = DataLoader::gameSave->idMaterial;
    changer->leftButton();
    AfterColourStep();
}

void FormGamePlay::BtnRight() {
    if (GUIManager* gui = GUIManager::instance) gui->PlayClickSound();
    PlayerMaterialChanger* changer = playerMaterialChanger;
    if (!changer || !DataLoader::gameSave) return;
    changer->currentIndex = DataLoader::gameSave->idMaterial;
    changer->rightButton();
    AfterColourStep();
}

// While the mode is locked this only opens the unlock popup and leaves the record untouched.
// Otherwise it writes the level, mode and click count, saves, and then changes the form.
void FormGamePlay::BtnZombieCity(bool isDayZ) {
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !gui || !save) return;
    if (!save->unlockZombieCity) {
        // Before the countdown ends the mode can be opened early for a video.
        gui->PlayClickSound();
        gui->ShowPopup_UnlockZombieCity();
        return;
    }
    gui->PlayClickSound();
    // Must run before idMode becomes 2 below. Only mode 1 is remembered, so entering from another
    // mode keeps the earlier idMode_old.
    if (save->idMode == 1) save->idMode_old = 1;
    if (isDayZ) {
        save->zombie_level = kDayZLevel;
        PlayerPrefs::SetInt(kDayZPreference, DateTime::Now().day);
        gm->isDayZ_Playing = true;
    } else {
        // A Day Z run overwrites zombie_level with 364; taking the level from zombie_level_old
        // keeps that number out of a normal run.
        save->zombie_level = save->zombie_level_old;
        gm->isDayZ_Playing = false;
    }
    save->idMode = 2;
    if (AnalyticsManager* analytics = AnalyticsManager::me) analytics->post_event_level_start("ZombieCity");
    save->amountClick_BtnPlay += 1;
    // Saved before the form changes, so the new mode and level are already on record when the next
    // form starts.
    DataLoader::SaveGame();
    gui->ChangeForm(FormUI::FormZombieCity);
}

void FormGamePlay::BtnStartBigger() {
    GUIManager* gui = GUIManager::instance;
    if (gui) gui->PlayClickSound();
    AnalyticsManager* analytics = AnalyticsManager::me;
    if (analytics) analytics->post_event_ads_reward_click(kStartBiggerPlacement);
    AdsManager* ads = AdsManager::Ins;
    if (!ads) {
        // The click was already reported, so it gets a matching failure even though no ad could be
        // requested.
        if (analytics) analytics->post_event_ads_reward_fail(kStartBiggerPlacement);
        return;
    }
    Ref<FormGamePlay> self = this;
    ads->ShowRewardedAd(
        kStartBiggerPlacement,
        [self] {
            // The count and the completion report come before the check on the form, so a watched
            // video is recorded even if the lobby has gone.
            GameSave* save = DataLoader::gameSave.get();
            if (save) {
                save->amountVideo += 1;
                DataLoader::SaveGame();
            }
            if (AnalyticsManager* a = AnalyticsManager::me)
                a->post_event_ads_reward_complete(kStartBiggerPlacement);
            FormGamePlay* form = self;
            GameManager* gm = GameManager::instance;
            if (!form || !gm) return;  // the lobby went while the video played
            if (form->obj_Video) form->obj_Video->SetActive(false);
            gm->isStartBigger = true;
            const GUIManager* g = GUIManager::instance;
            if (PlayerController* player = g ? g->playerInstance.get() : nullptr) {
                // Set ahead of IncreaseKill, so that call already finds the value 3.
                player->kill_Exp = 3;
                player->IncreaseKill(Ability::StartBigger, nullptr, true);
            }
            if (camFollower* rig = Rig()) rig->state = 4;
        },
        [] {
            // A failed video is only reported: the offer button, the player and the record stay as
            // they were.
            if (AnalyticsManager* a = AnalyticsManager::me)
                a->post_event_ads_reward_fail(kStartBiggerPlacement);
        });
}

}  // namespace vantorel
