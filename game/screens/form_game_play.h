#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/screens/form_base.h"

namespace vantorel {

class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class PlayerMaterialChanger;
class RectTransform;
class Sprite;
class Text;
class TweenPosition;
class TweenScale;
class WebTimeLookup;
class camFollower;
struct DateTime;

// The form of the three arena scenes: the lobby and the match HUD of one scene. The player's
// fighter already stands in the arena while the lobby menu is on screen; Play slides the lobby
// away, slides the HUD in and starts the match in place. A form is made in its lobby state and
// leaves it at most once (the results screen loads a scene again).
//
// The lobby: gold, rank badge and experience bar, the editable name, the Survival zone and best
// placing, Play, the weapon, skin, settings and colour buttons, "Start Bigger" (a head start for
// a rewarded video) and the Vazodo Rero entry with its unlock countdown. The HUD: gold, the
// Survival alive counter and the pause button; the screen manager's floating texts go over it.
class FormGamePlay : public FormBase {
  public:
    // The experience bar's full width, canvas units.
    static constexpr float kExpBarWidth = 220;
    // zombie_level of the special Vazodo Rero run, shown as "Z".
    static constexpr int kDayZLevel = 364;
    // Minutes after the tutorial at which Vazodo Rero opens by itself.
    static constexpr int kZombieCityUnlockMinutes = 12;
    // Game seconds between two skin offers.
    static constexpr float kOfferSeconds = 120;
    // Lobby seconds of the run during which the lobby menu still slides in.
    static constexpr int kSlideReloads = 5;
    // The player's name: at most this many characters, "You" when nothing is left of it.
    static constexpr size_t kNameMaxLength = 16;
    static constexpr const char* kDefaultName = "You";
    static constexpr const char* kStartBiggerPlacement = "Start Bigger";
    static constexpr const char* kDayZPreference = "save_day_z";

    // --- the lobby ---
    Ref<GameObject> obj_AllMainMenu;  // the lobby menu group
    bool isMainMenu = true;           // the lobby state; false once the match has begun
    Ref<CanvasGroup> CanvasGroupAll;  // the whole form (alpha 0 with GameManager::isNoUIGamePlay)
    // Slides of the lobby widgets and of its gold counter, and the same for the HUD: forwards
    // slides in, backwards out. twn_Pos and twn_Pos_Gold point at one pair or the other.
    std::vector<Ref<TweenPosition>> twn_Pos_MainMenu;
    Ref<TweenPosition> twn_Pos_Gold_MainMenu;
    std::vector<Ref<TweenPosition>> twn_Pos_Gameplay;
    Ref<TweenPosition> twn_Pos_Gold_Gameplay;
    Ref<Text> txt_Gold;                            // the lobby's gold counter
    Ref<Text> txt_Gold_Gameplay;                   // the HUD's gold counter (kept equal to the lobby's)
    Ref<Image> img_Rank;                           // the rank badge
    Ref<RectTransform> img_ExpCore;                // the experience bar's fill: 0 to kExpBarWidth wide
    Ref<GameObject> obj_Video;                     // "Start Bigger", shown while a rewarded video is ready
    Ref<TweenPosition> twn_Pos_Video;              // its shake
    Ref<InputField> txt_Name;                      // the player's name
    Ref<Image> img_Play;                           // the Play button's picture
    std::shared_ptr<Sprite> sprite_Play_Survival;  // its Survival variant
    Ref<GameObject> obj_Weapon_Tip, obj_CharSkin_Tip;  // the tip badges on the weapon and skin buttons
    Ref<TweenScale> twn_Scale_Weapon_Tip, twn_Scale_CharSkin_Tip;
    Ref<GameObject> obj_ZombieCity;                    // the Vazodo Rero entry, shown in every lobby
    Ref<Text> txt_GameMode_BestCore;                   // Survival zone and best placing
    Ref<Text> txt_ZombieCity_Level;                    // the Vazodo Rero day ("Z" for Day Z)
    Ref<Text> txt_ZombieCity_TimeUnlock;               // the unlock countdown "mm : ss"
    Ref<GameObject> obj_ZombieCity_Lock;               // shown while Vazodo Rero is locked
    Ref<GameObject> obj_ZombieCity_Unlock;             // shown once it is open (with the Day Z button)
    Ref<PlayerMaterialChanger> playerMaterialChanger;  // the colour arrows' chooser
    // The in-game debug console's canvas, enabled when the player's name is the debug-console
    // name of the build settings. This build has no debug console: the field stays empty.
    Ref<Canvas> debugConsoleCanvas;

    // --- the HUD ---
    Ref<GameObject> obj_Alive;           // the Survival alive counter
    Ref<Text> txt_alive;                 // "Alive: " and the count, written by the bot driver
    Ref<GameObject> obj_Pause_Survival;  // the in-match pause button (Survival only)

    FormGamePlay();
    ~FormGamePlay() override;

    void Start() override;
    void Show() override;

    // --- buttons ---
    void BtnStart();
    void BtnZombieCity(bool isDayZ);
    void BtnWeapon();
    void BtnCharSkin();
    void BtnLeft();
    void BtnRight();
    void BtnSetting();
    void BtnPause();
    void BtnStartBigger();

    // --- refreshes ---
    // The name field finished editing: the name is cleaned, stored and worn by the player.
    void Reload_Name();
    void Reload_Gold();
    // The skin offer's timer, the rank badge and the experience bar; saves the record.
    void Reload_Rank();
    // The Survival caption and Play picture (Survival only).
    void Reload_GameMode_BestCore();
    // The tip badges by their rule; `playTweens` pops them (after a shop closes).
    void ReloadTips(bool playTweens);

    // The name as the game shows it: valid UTF-8 without control or direction-override
    // characters, spaces trimmed, at most kNameMaxLength characters; "You" when empty.
    static std::string CleanName(std::string_view name);
    // The countdown text "mm : ss" for `seconds` left (0 and more).
    static std::string CountdownText(long long seconds);
    // The text of the Survival caption: "Zone" + zone, "       Best#" + placing (both from 1).
    static std::string BestCoreText(int idMap, int top);
    // Screen pixels from the bottom up to the lowest edge of the match's top row of pills (pause,
    // alive counter, gold) that is on screen; the screen height when none is (the lobby).
    float HudTopRowBottom() const override;

  private:
    static bool isVideoReady();
    // The scene's camera rig.
    static camFollower* Rig();
    // The match begins without the lobby (arriving from the tutorial).
    void StartMatchDirectly();
    // The lobby steps of Show.
    void ShowLobby();
    // Sets the floating texts' rises from where their labels stand.
    void AimFloatingTexts();
    // The match state: the HUD's slides take over from the lobby's.
    void EnterMatchState();
    void ShowRangeRing(bool show);
    void PlayLevelStart();
    // A one-game skin trial that was played ends: the skin goes back, the player wears skin 0.
    void EndSkinTrial();
    void ApplyDebugConsoleRule(const std::string& name);
    // One refresh of the Vazodo Rero countdown.
    void RefreshZombieCityLock();
    void StartWebTimeLookup();
    void OnWebTime(const DateTime& now);
    // The player's colour after a colour arrow: its interface colour and tag follow the body.
    void AfterColourStep();

    Routine StartBiggerRoutine();
    Routine ShakeRoutine();
    Routine LobbyRefreshRoutine();

    std::unique_ptr<WebTimeLookup> webTime_;
    bool unlockTimeWarned_ = false;
};

}  // namespace vantorel
