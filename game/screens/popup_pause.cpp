/*
 * Drives one popup that serves as pause screen and as settings screen, with an extra developer
 * panel when the manager allows it. Show picks the panels from isPopupPause and isHome and fills
 * them from the manager and the save. The sound and vibration buttons store their change and
 * redraw the switches at once, while developer values wait in their fields until Close hands them
 * to ApplyCheats. The pause flag is shared through GUIManager: Show raises it and Close lowers it.
 */
#include "game/screens/popup_pause.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/vibration.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_widgets.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

void SetActive(const Ref<GameObject>& node, bool on) {
    if (GameObject* n = node) n->SetActive(on);
}

// The form of the Survival zone's map: where home leads.
FormUI SurvivalForm() {
    // The saved index may not fit the current map list, so it is clamped: with 5 maps, 9 becomes 4
    // and -1 becomes 0. The empty list has to return earlier, since the clamp needs an upper bound
    // of at least 0. Without a save, map 0 is used.
    const GameManager* gm = GameManager::instance;
    const GameSave* save = DataLoader::gameSave.get();
    if (!gm || gm->listMap.empty()) return FormUI::None;
    int idMap = save && save->gameMode && save->gameMode->size() > 1 ? (*save->gameMode)[1].idMap : 0;
    idMap = std::clamp(idMap, 0, static_cast<int>(gm->listMap.size()) - 1);
    return gm->listMap[static_cast<size_t>(idMap)].formUI;
}

// A whole number typed into a developer field; false (logged) when it is not one.
bool ParseField(const InputField* field, int& out) {
    if (!field) return false;
    const std::string& text = field->text();
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not belong to the number, so "12a"
    // succeeds with ptr short of the end and has to be rejected by that test. By then out already
    // holds 12, so callers may use it only when the result is true. Numbers too large for int fail
    // through ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || ptr != end || text.empty()) {
        Log::Error("Lỗi Cheat: \"{}\" is not a whole number", text);
        return false;
    }
    return true;
}

}  // namespace

// The two switches live in different stores: vibration in PlayerPrefs, sound in the game save. A
// missing preference or a missing save shows as off.
void Popup_Pause::ShowSwitches() {
    const bool vibrate = PlayerPrefs::GetInt(Vibration::kPreferenceKey, 0) != 0;
    const bool sound = DataLoader::gameSave && DataLoader::gameSave->isSound;
    SetActive(obj_Vibration_On, vibrate);
    SetActive(obj_Vibration_Off, !vibrate);
    SetActive(obj_Sound_On, sound);
    SetActive(obj_Sound_Off, !sound);
}

void Popup_Pause::Show() {
    PopupBase::Show();
    ShowSwitches();
    GameManager* gm = GameManager::instance;
    if (isPopupPause) {
        if (isPause) GUIManager::isPause = true;
        SetActive(obj_PauseZombie, true);
        SetActive(obj_SettingSurvival, false);
        SetActive(obj_SettingHome, false);
        const GameSave* save = DataLoader::gameSave.get();
        const int id = save ? save->idAbility_Cur : -1;
        // These tests guard the listAbility index below. Without a save id is -1, which ends in
        // the "no ability" panel.
        const bool active = gm && gm->ability_Cur != Ability::None && id >= 0 &&
                            static_cast<size_t>(id) < gm->listAbility.size();
        SetActive(obj_Ability, active);
        SetActive(obj_NoAbility, !active);
        if (active) {
            const Data_Ability& ability = gm->listAbility[static_cast<size_t>(id)];
            if (Image* img = img_Ability) img->sprite = PopupWidgets::Picture(ability.icon);
            if (Text* t = txt_Name_Ability) t->text = ability.name_Ability;
            if (Text* t = txt_Des_Ability) t->text = ability.des;
        }
    } else {
        SetActive(obj_PauseZombie, false);
        SetActive(obj_SettingHome, isHome);
        SetActive(obj_SettingSurvival, !isHome);
    }
    if (Text* title = txt_Title) title->text = isHome ? "SETTINGS" : "PAUSED";

    const bool cheat = gm && gm->isCheatGold && obj_Cheat;
    SetActive(obj_Cheat, cheat);
    if (cheat) {
        if (Toggle* t = toggle_HideUI) t->SetIsOnWithoutNotify(gm->isNoUIGamePlay);
        // Starts off on each showing because it triggers a one-time unlock on close and does not
        // mirror a stored setting.
        if (Toggle* t = toggle_AllSkins) t->SetIsOnWithoutNotify(false);
        const GameSave* save = DataLoader::gameSave.get();
        auto idMapOf = [save](size_t mode) {
            return save && save->gameMode && save->gameMode->size() > mode ? (*save->gameMode)[mode].idMap
                                                                           : 0;
        };
        // Fields count from 1 and idMap from 0, so map 0 is shown as "1"; ApplyCheats subtracts
        // the 1 again for the zone.
        if (InputField* f = inputField_Zone) f->SetTextWithoutNotify(std::to_string(idMapOf(1) + 1));
        if (InputField* f = inputField_ZombieCity) f->SetTextWithoutNotify(std::to_string(idMapOf(2) + 1));
    }
}

void Popup_Pause::Close(bool hideForm) {
    // Read before the base class closes the popup, so the answer cannot depend on what closing
    // does to the nodes. ApplyCheats comes last because it also switches the form.
    const bool cheat = obj_Cheat && obj_Cheat->activeSelf();
    PopupBase::Close(hideForm);
    if (isPause) GUIManager::isPause = false;
    if (cheat) ApplyCheats();
}

void Popup_Pause::ApplyCheats() {
    GameManager* gm = GameManager::instance;
    GameSave* save = DataLoader::gameSave.get();
    if (!gm || !save) return;
    if (Toggle* t = toggle_HideUI) gm->isNoUIGamePlay = t->isOn();
    if (Toggle* t = toggle_AllSkins; t && t->isOn()) {
        save->gold = 99999;
        if (save->listCharSkin)
            for (CharSkin_Save& s : *save->listCharSkin) s.isUnlock = s.isBuy = true;
        if (save->listWeapon)
            for (Weapon_Save& w : *save->listWeapon) {
                w.isUnlock = w.isBuy = true;
            }
    }
    int zone = 0;
    // With 4 maps, typing 9 gives clamp(8, 0, 3) = 3 and typing 0 gives 0. Text that is not a
    // number leaves the zone as it was, and the day field is still handled.
    if (ParseField(inputField_Zone, zone) && save->gameMode && save->gameMode->size() > 1) {
        const int last = std::max(static_cast<int>(gm->listMap.size()) - 1, 0);
        (*save->gameMode)[1].idMap = std::clamp(zone - 1, 0, last);
    }
    int day = 0;
    if (ParseField(inputField_ZombieCity, day)) {
        // Days 1 to 365 are stored as 0 to 364, and both level fields get the same value.
        save->zombie_level = std::clamp(day - 1, 0, 364);
        save->zombie_level_old = save->zombie_level;
    }
    DataLoader::SaveGame();
    // SurvivalForm reads the idMap written above, so this opens the form of the zone just typed.
    if (GUIManager* gui = GUIManager::instance) gui->ChangeForm(SurvivalForm());
}

void Popup_Pause::BtnHome() {
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    if (GameManager* gm = GameManager::instance) {
        // The match is marked as ended before the form changes, so code run by ChangeForm already
        // sees it as over.
        gm->isGameEnded = true;
        gm->isGameRunning = false;
    }
    if (GUIManager* gui = GUIManager::instance) gui->ChangeForm(SurvivalForm());
}

void Popup_Pause::BtnContinue() {
    GUIManager* gui = GUIManager::instance;
    if (gui) gui->PlayClickSound();
    if (isPause) GUIManager::isPause = false;
    // Hiding this node is what sets continuing apart from BtnClose, which leaves it alone.
    if (gui && gui->obj_TouchToResume) gui->obj_TouchToResume->SetActive(false);
    Close(true);
}

void Popup_Pause::BtnClose() {
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    Close(true);
}

void Popup_Pause::BtnSound() {
    GameSave* save = DataLoader::gameSave.get();
    if (!save) return;
    save->isSound = !save->isSound;
    ShowSwitches();
    // Tested after the flip, so switching sound on is confirmed with a click and switching it off
    // asks for none.
    if (save->isSound && GUIManager::instance) GUIManager::instance->PlayClickSound();
    DataLoader::SaveGame();
}

void Popup_Pause::BtnVibration() {
    if (GUIManager::instance) GUIManager::instance->PlayClickSound();
    const int was = PlayerPrefs::GetInt(Vibration::kPreferenceKey, 0);
    PlayerPrefs::SetInt(Vibration::kPreferenceKey, was != 1 ? 1 : 0);
    ShowSwitches();
    DataLoader::SaveGame();
}

}  // namespace vantorel
