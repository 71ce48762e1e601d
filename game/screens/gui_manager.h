#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/enums.h"

namespace vantorel {

class AsyncOperation;
class AudioClip;
class AudioSource;
class Canvas;
class GameObject;
class Text;
class TweenAlpha;
class TweenPosition;
struct Prefab;

class FormBase;
class FormMainMenu;
class PopupBase;
class Popup_Dialog;
// The types below belong to the lobby, the match, the fighters and their popups; the screen
// manager only holds them for the rest of the game.
class FormGamePlay;
class FormZombieCity;
class Popup_Weapon;
class Popup_Revive;
class Popup_EndGame;
class Popup_Rate;
class Popup_SelectAbility;
class Popup_Pause;
class Popup_RankUp;
class Popup_CharacterSkin;
class Popup_Offer;
class Popup_UnlockZombieCity;
class Tutorial;
class PlayerController;
class CharacterBase;
class DamageEntity;
class Card_Particle;
class Indicator;
class Energy;
class camFollower;

// The screen manager of one scene: every scene has one, reached as GUIManager::instance; it goes
// with its scene (unlike the service objects). It switches forms by loading their scenes behind
// the fade overlay (and, to and from Vazodo Rero, the loading screen), holds the first form of the
// run until the save, the remote values and an app-open ad have had their chance, blocks input,
// closes the topmost popup on the back key, turns the global pause into the time scale, opens and
// caches popups, slides the form's widgets while a popup covers it, keeps the scene's registry
// of match objects that the rest of the game reads, and shows the notices waiting for the player
// (PlayerNotices) in the dialog once its form stays on screen.
//
// Left to the match code (gui_manager_match.cpp, written with the fighters): the floating kill and
// size-up texts with their labels and tweens (ShowTextWhenKill, ShowTextWhenSizeUp, EffectShop),
// the pre-creation of thrown weapons and hit effects (CreatePooling_ThisScene), and the popups that
// touch the fighters (ShowPopup_Weapon, _CharacterSkin, _Offer, _UnlockZombieCity, _Pause,
// _SelectAbility, _Revive, _EndGame, _Rate). Each opens its popup with OpenPopup below.
class GUIManager : public Component {
  public:
    static inline GUIManager* instance = nullptr;
    // The form that was current when the last form switch began; survives scene loads.
    static inline FormUI formLast = FormUI::None;
    // The global pause: while set, the time scale is 0 (game time, fixed steps and timed waits stand).
    static inline bool isPause = false;

    // Seconds the start-up gate waits for the remote values, and then for an app-open ad.
    static constexpr float kRemoteConfigWait = 5.0f;
    static constexpr float kAppOpenAdWait = 5.0f;
    // Length of one link of the input blocker's count-down, seconds of game time.
    static constexpr float kBlockStep = 0.5f;

    // --- popup cache: one slot per popup type, empty until first opened in this scene ---
    Ref<Popup_Weapon> popup_Weapon;
    Ref<Popup_Revive> popup_Revive;
    Ref<Popup_EndGame> popup_EndGame;
    Ref<Popup_Rate> popup_Rate;
    Ref<Popup_SelectAbility> popup_SelectAbility;
    Ref<Popup_Pause> popup_Pause;
    Ref<Popup_CharacterSkin> popup_CharacterSkin;
    Ref<Popup_Offer> popup_Offer;
    Ref<Popup_UnlockZombieCity> popup_UnlockZombieCity;
    Ref<Popup_Dialog> popup_Dialog;

    // --- canvases ---
    Ref<Canvas> popupCanvas;      // parent of every popup
    Ref<Canvas> indicatorCanvas;  // name tags and edge arrows (screen pixels)
    Ref<Canvas> playerCanvas;     // the player's floating texts; the skin screen hides it

    // --- forms (set in the scene; the typed references are absent in scenes without that form) ---
    Ref<FormBase> formCurrent;
    Ref<FormMainMenu> formMainMenu;
    Ref<FormGamePlay> formGamePlay;
    Ref<FormZombieCity> formZombieCity;

    // --- loading ---
    Ref<GameObject> obj_Loading;                        // the loading screen (to and from Vazodo Rero)
    Ref<Text> txt_Loading;                              // its tip
    std::vector<Ref<GameObject>> obj_ListImageLoading;  // its pictures, one shown at a time
    // The full-screen overlay's fade: forwards runs from covering to clear. Once clear, the overlay's
    // node is switched off until the next fade-in.
    Ref<TweenAlpha> twn_FakeLoading;
    std::shared_ptr<AsyncOperation> async;  // the scene load under way; null when none
    bool isChangeForm = false;              // a form switch has begun (at most one per scene)

    // --- input ---
    Ref<GameObject> obj_BlockInput;  // full-screen touch catcher
    float timeBlock = 0;             // seconds left of the timed block
    bool isBlockInput = false;       // held on by BlockInput(true)
    bool isBlockEscape = false;      // the back key is ignored while set

    // --- the player's floating texts (gui_manager_match.cpp) ---
    // The kill texts: a ring of labels, each with its fade and rise; the three lists run parallel.
    std::vector<Ref<Text>> txt_AddKillPoint;
    std::vector<Ref<TweenAlpha>> twn_Alpha_Kill;
    std::vector<Ref<TweenPosition>> twn_Position_Kill;
    int id_TextKillPoint = 0;  // the label the next kill text takes
    Ref<Text> txt_Size;        // the size-up text; each may be absent
    Ref<TweenAlpha> twn_Alpha_SizeUp;
    Ref<TweenPosition> twn_Position_SizeUp;
    Ref<TweenAlpha> twn_Alpha_Gold;  // the gold counter's flash

    // --- sounds the screens and the fighters play ---
    Ref<AudioSource> audio_Click;
    Ref<AudioSource> audio_Count;
    Ref<AudioSource> audio_Count2;
    Ref<AudioSource> audio_Lose;
    Ref<AudioSource> audio_Win;
    Ref<AudioSource> audio_Kill;                               // the player's own kill
    std::vector<std::shared_ptr<AudioClip>> list_audio_Die;    // the player's death
    std::vector<std::shared_ptr<AudioClip>> list_audio_DieAI;  // a bot's death

    // --- helpers of the tutorial scene ---
    Ref<Tutorial> tutorial;
    Ref<GameObject> obj_TouchToResume;

    // --- the scene's match registry (filled by the scene and the match) ---
    Ref<PlayerController> playerInstance;
    Ref<vantorel::camFollower> camFollower;
    std::vector<Ref<CharacterBase>> listAllChar;       // slot 0 is always the player
    std::vector<Ref<DamageEntity>> listAllWeapon;      // every thrown-weapon copy of the scene
    std::vector<Ref<Card_Particle>> listEffectGetHit;  // Vazodo Rero hit effects
    std::vector<Ref<Indicator>> listIndicator;         // the name-tag pool
    const Prefab* prefab_CanvasScreenShot = nullptr;
    std::vector<Ref<Energy>> listEnergy;
    std::vector<int> listIDNode_Energy;  // shuffled roaming-point order of the pickups
    int idNode_Energy = 0;               // position in that order last used
    int amountAILeft = 200;              // opponents left in a Vazodo Rero day

    // --- start-up flags ---
    bool isShowAOAFirstOpen = false;         // the gate showed an app-open ad
    bool isOpenForm_NoRemoteConfig = false;  // stop waiting for the remote values
    bool isOpenForm_NoShowAOA = false;       // stop waiting for an app-open ad

    // Whether a form is played in an arena scene (its name holds "GamePlay").
    static bool IsGamePlayForm(FormUI form);
    // Whether this scene's form is an arena form.
    bool HasGamePlayForm() const;

    // Switches to the form's scene (see the .cpp for the three ways). Ignored while a switch is
    // under way or a load is pending; a form without a registered scene logs an error and the
    // current form stays.
    void ChangeForm(FormUI formNext);
    // Shows the loading screen with a fresh tip and picture.
    void OpenLoading();
    // Blocks input for at least `second` seconds of game time.
    void BlockInput(float second);
    void BlockInput(int second) { BlockInput(static_cast<float>(second)); }
    // Holds the blocker on (true) or lets it go (false) once no timed block runs.
    void BlockInput(bool isBlock);
    // Slides the current form's widgets out (isHide) or back; with includeGold, the gold counter too.
    void HideForm(bool isHide, bool includeGold);

    // Steps 1 and 2 of opening any popup: on first use, makes it from the prefab "Popup/" + its
    // class name under popupCanvas and keeps it in `slot`; then puts it at scale 1 over every
    // other popup. Null (with an error) when the prefab is missing or holds no T.
    template <class T>
    T* OpenPopup(Ref<T>& slot, std::string_view className) {
        if (!slot) slot = dynamic_cast<T*>(CreatePopup(className));
        T* popup = slot.get();
        if (popup) BringToFront(popup);
        return popup;
    }
    // The confirmation dialog: title, text, an OK that runs `onOk` once, and a cancel button
    // when `showCancel`. Returns the dialog (null when its prefab is missing).
    Popup_Dialog* ShowPopup_Dialog(const std::string& title, const std::string& content,
                                   std::function<void()> onOk, bool showCancel = false);

    // The button click, when the player has sound on.
    void PlayClickSound();

    // --- the match (gui_manager_match.cpp) ---
    // "+ " and the points of a kill by the player, on the next label of the ring.
    void ShowTextWhenKill(int killPoint);
    // The player's size in metres ("4.9 m"; "Level Up" in Vazodo Rero), faded out 2 s later.
    void ShowTextWhenSizeUp();
    // Every floating text gone at once (the results open over the match).
    void EndFloatingTexts();
    // The gold counter's flash when gold is spent in a shop.
    void EffectShop();
    // The weapon shop over the lobby: the lobby fighter hides while it is open and is dressed in
    // the equipped weapon and skin when it closes. Null (logged) when its prefab is missing.
    Popup_Weapon* ShowPopup_Weapon();
    // The wardrobe over the lobby: the fighter dances under the close framing, its floating texts
    // hidden; closing brings the lobby framing, the idle pose and the texts back.
    void ShowPopup_CharacterSkin();
    // The skin offer of one locked skin drawn at random among those offered for videos (none on
    // iOS of the sets hidden there); shows nothing when none is left. The lobby fighter is hidden
    // while it is open.
    void ShowPopup_Offer();
    // The day's ability offer over the Vazodo Rero screen (its countdown waits on it).
    void ShowPopup_SelectAbility();
    // The early unlock of Vazodo Rero for a video; the lobby fighter hides while it is open.
    void ShowPopup_UnlockZombieCity();
    // 0.55 s after a match starts: an inactive thrown weapon for every fighter (only the player's
    // in Vazodo Rero), each arena fighter's hit effect, and in Vazodo Rero the zombies shown one by
    // one over 1.5 s.
    Routine CreatePooling_ThisScene();
    // The pause popup is on screen.
    bool isPausePopupShown() const;

    // --- the results and the small popups of a match (gui_manager_popups.cpp) ---
    // The results: remembers the killer's slot (0 for a win or a time-out), hides the popup, the
    // pause popup (without sliding the form back) and the name tags, and shows the results
    // `delay` seconds of game time later (dropped when a scene load is pending by then).
    void ShowPopup_EndGame(float delay, int idCharKillBy);
    // The revive offer after the player's death: 5 s to choose, priced 50 × rank + 50 gold; left
    // unchosen it ends the match by the player's death.
    void ShowPopup_Revive();
    // `isPopupPause`: the Vazodo Rero layout; `isPause`: opening pauses the game and closing
    // resumes it; `isHome`: the lobby's settings (else the Survival pause).
    void ShowPopup_Pause(bool isPopupPause, bool isPause, bool isHome);
    // The rating question; null (logged) when its prefab is missing.
    Popup_Rate* ShowPopup_Rate();
    // The rank badge moving from `rankOld` to `rankNew`; `onOk` (may be empty) runs once on close.
    Popup_RankUp* ShowPopup_RankUp(int rankOld, int rankNew, std::function<void()> onOk = {});
    Ref<Popup_RankUp> popup_RankUp;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // After the services and before the forms, so its per-frame pause is in force for them.
    int executionOrder() const override { return -500; }

  private:
    Routine StartUpRoutine();
    void ShowPlayerNotice();
    Routine BlockCountDown();
    void BeginLoad(const std::string& sceneName);
    void FadeOverlayIn();
    // The loaded popup's PopupBase (null, logged, when it cannot be made).
    PopupBase* CreatePopup(std::string_view className);
    void BringToFront(PopupBase* popup);
    void CloseTopmostPopupByEscape();
    bool AppOpenAdAvailable() const;
    // Hides the lobby fighter's model while `popup` is open (its OnClosed shows it again).
    void HideLobbyFighterWhileOpen(PopupBase& popup);
};

}  // namespace vantorel
