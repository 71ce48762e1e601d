#pragma once

#include "engine/core/ref.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class GameObject;
class Image;
class InputField;
class Text;
class Toggle;

// Three screens in one: the lobby's settings, the Survival match's pause menu (the fight goes on
// behind it) and the Vazodo Rero pause with the day's ability. All hold the sound switch (the
// save's isSound) and the vibration switch (the preference "Vibrate"), each saved when flipped.
// Debug builds add a developer panel (zone, Vazodo Rero day, no interface, every skin), shown when
// the scene's isCheatGold is on; release builds have none.
class Popup_Pause : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_Pause";

    // Set by the screen manager before Show.
    bool isPopupPause = false;  // the Vazodo Rero layout
    bool isPause = false;       // opening pauses the game and closing resumes it
    bool isHome = false;        // the lobby's settings (else the Survival pause)

    Ref<GameObject> obj_PauseZombie, obj_SettingSurvival, obj_SettingHome;
    Ref<GameObject> obj_Ability, obj_NoAbility;
    Ref<Image> img_Ability;
    Ref<Text> txt_Name_Ability, txt_Des_Ability;
    Ref<GameObject> obj_Sound_On, obj_Sound_Off, obj_Vibration_On, obj_Vibration_Off;
    Ref<Text> txt_Title;  // "PAUSED" or "SETTINGS"
    // The developer panel (absent in release builds).
    Ref<GameObject> obj_Cheat;
    Ref<Toggle> toggle_HideUI, toggle_AllSkins;
    Ref<InputField> inputField_Zone, inputField_ZombieCity;

    void Show() override;
    // Closes; undoes the pause it made; with the developer panel on, applies it and reloads the
    // lobby of the Survival zone.
    void Close(bool hideForm) override;
    // Leaves the match for the lobby of the Survival zone; nothing is paid for it.
    void BtnHome();
    void BtnContinue();
    void BtnSound();
    void BtnVibration();
    void BtnClose();

    static GameObject* BuildPrefab();

  private:
    void ShowSwitches();
    void ApplyCheats();
};

}  // namespace vantorel
