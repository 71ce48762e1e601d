#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "game/screens/popup_base.h"

namespace vantorel {

class Card_ProcessionDay;
class GameManager;
class GameObject;
class Image;
class PlayerController;
class PopupFireworks;
class RectTransform;
class Sprite;
class Text;
struct GameSave;

// The results that close every match. Showing them settles the match: the gold won becomes the
// pending gold of the save (paid into the balance by the next lobby), the placing gives rank
// experience, the best results and the Survival zone or the Vazodo Rero day move on, and the
// match is reported. Then the player goes on: a rewarded video that triples the pending gold,
// continue, or home; a way on may pass through the rating popup and an interstitial and always
// ends in a scene change. The layout follows the save's idMode: the tutorial (-1), Survival (1,
// last man standing or killed by) and Vazodo Rero (2, day survived or lost); any other mode gets
// the tutorial's plain layout.
//
// Every control of the popup leads on: there is no button that only closes it (the back key does
// nothing here). Once a way on has begun its buttons no longer react, unless the scene change it
// asked for could not begin.
class Popup_EndGame : public PopupBase {
  public:
    static constexpr const char* kClassName = "Popup_EndGame";
    // The clear band of each layout where the camera frames the player's fighter.
    static constexpr const char* kStageName = "FighterStage";
    // The killed-by layout's placing bars: full width, and how much the worst placing takes off.
    static constexpr float kBarWidth = 487;
    static constexpr float kBarSpan = 262;
    // Seconds of game time the interstitial may take before the results leave without it.
    static constexpr float kInterstitialFallback = 3.0f;

    // --- state ---
    int idAttacker = 0;                    // slot of the fighter that killed the player; below 1 for none
    int top = 0;                           // placing used for the rewards, 0 = first
    bool isVideoAds = false;               // the tripling video was watched in this showing
    bool isEvent_Click = false;            // the first tripling press of this showing has been reported
    Coroutine coroutine_BackFormMainMenu;  // the interstitial's fallback wait, while it runs

    // --- layout roots ---
    Ref<GameObject> obj_TutMode, obj_SurvivalMode, obj_ZombieCity;
    // --- tutorial ---
    Ref<Text> txt_Gold_Tut;
    Ref<GameObject> obj_TouchToContinue_Tut;
    // --- Survival, killed by ---
    Ref<GameObject> obj_KillBy;
    Ref<Text> txt_Top_KillBy, txt_NameAttacker_KillBy;
    Ref<GameObject> obj_TouchToContinue_KillBy, obj_BtnX3Gold_KillBy;
    Ref<Image> img_BtnX3Gold_KillBy;
    Ref<Text> txt_Gold_KillBy, txt_X3Gold_KillBy;
    Ref<Image> img_MapCur_KillBy;
    Ref<Text> txt_ZoneCur_KillBy;
    Ref<Image> img_MapNext_KillBy;
    Ref<Text> txt_ZoneNext_KillBy;
    Ref<Image> img_ProcessCur_KillBy, img_ProcessBest_KillBy;  // width = the placing, canvas units
    Ref<Text> txt_NotiNextMap_KillBy;
    // --- Survival, last man standing ---
    Ref<GameObject> obj_LastMan;
    Ref<Text> text_TouchToContinue_LastMan;
    Ref<GameObject> obj_TouchToContinue_LastMan;  // the prompt's button
    Ref<GameObject> obj_BtnX3Gold_LastMan;
    Ref<Image> img_BtnX3Gold_LastMan;
    Ref<Text> txt_Gold_LastMan, txt_X3Gold_LastMan;
    Ref<Image> img_MapCur_LastMan;
    Ref<Text> txt_ZoneCur_LastMan;
    Ref<Image> img_MapNext_LastMan;
    Ref<Text> txt_ZoneNext_LastMan;
    Ref<Text> txt_NotiNextMap_LastMan;
    // --- Vazodo Rero, lost ---
    Ref<GameObject> obj_ZombieCity_Lose;
    Ref<Image> img_Boss_Lose;
    std::vector<Ref<Card_ProcessionDay>> listProcession_DayLose;
    Ref<GameObject> obj_Home_ZombieCity_Lose, obj_X3Gold_ZombieCity_Lose;
    Ref<GameObject> obj_Continue_ZombieCity_Lose;  // the day again (the lobby after Day Z)
    Ref<Text> txt_Continue_ZombieCity_Lose;
    Ref<Image> img_BtnX3Gold_ZombieCity_Lose;
    Ref<Text> txt_Gold_ZombieCity_Lose, txt_X3Gold_ZombieCity_Lose;
    // --- Vazodo Rero, survived ---
    Ref<GameObject> obj_ZombieCity_Win;
    Ref<Image> img_Boss_Win;
    std::vector<Ref<Card_ProcessionDay>> listProcession_DayWin;
    Ref<GameObject> obj_Home_ZombieCity_Win, obj_X3Gold_ZombieCity_Win;
    Ref<GameObject> obj_Continue_ZombieCity_Win;  // the next day (the lobby after Day Z)
    Ref<Text> txt_Continue_ZombieCity_Win;
    Ref<Image> img_BtnX3Gold_ZombieCity_Win;
    Ref<Text> txt_Gold_ZombieCity_Win, txt_X3Gold_ZombieCity_Win;
    Ref<Text> txt_Title_ZombieCity_Win;
    // --- effects and looks ---
    Ref<GameObject> obj_EffectFirework_1, obj_EffectFirework_2;
    std::shared_ptr<Sprite> sprite_BtnOn, sprite_BtnOff;  // tripling buttons with / without a video

    void Show() override;
    // Ways on: continue (every layout's prompt: the lobby, or in Vazodo Rero the next day), home
    // (the Vazodo Rero buttons).
    void BtnContinue();
    void BtnHome();
    // The rewarded video that triples the pending gold and then leaves for the lobby.
    void BtnX3Reward();
    // The layout's own way on (continue, or home in Vazodo Rero): the results never just close.
    void BtnClose();

    // A way on has begun: the buttons no longer react.
    bool isLeaving() const { return leaving_; }

    // The experience a placing gives (before any rank change), with every index bounded by the
    // table: Vazodo Rero half of entry `top`, Survival twice the entry of the placing's tenth of
    // the field, other modes entry `top`.
    static int ExperienceFor(int mode, int top, int amountAI, const std::vector<int>& amountReward_ByTop);
    // Adds `e` to the save's experience; crossing the threshold of the current rank (while a
    // higher rank exists) moves up one rank only, the rest stays as experience. True on a rank-up.
    static bool GrantExperience(GameSave& save, int e, const std::vector<int>& amountExp_NextRank);
    // The killed-by advice for placing `top` in a field of `amountAI`.
    static const char* Advice(int top, int amountAI);

    // The prefab "Popup/Popup_EndGame".
    static GameObject* BuildPrefab();

  private:
    // What the settlement reads at entry.
    struct Entry {
        GameManager* gm = nullptr;
        GameSave* save = nullptr;
        PlayerController* player = nullptr;  // may be missing
        int mode = 1;                        // the save's idMode
        int gold = 0;                        // the save's gold
        int rank = 0;
        int zombie_level = 0;
        int map = 0;     // idMap of the mode's record (Survival's for the tutorial), bounded
        float b = 1.0f;  // gold factor of the worn skin
    };
    int FillTutorial(const Entry& entry);
    int FillSurvival(const Entry& entry, bool& unlockedZone);
    int FillLastMan(const Entry& entry, bool& unlockedZone);
    int FillKilledBy(const Entry& entry);
    int FillZombieCity(const Entry& entry);
    void ShowOnly(GameObject* root);
    // Shows a tripling button when there is gold to triple, and reports the offer.
    void ShowX3(GameObject* button, bool show, bool zombie);
    // Three times the gold, kept within int.
    static int Tripled(int gold);
    void WinEffect();
    void Zoom();
    // The camera frames the player's fighter (standing, or fallen) in the layout's stage.
    void FrameThePlayer(bool standing);
    RectTransform* ActiveStage();
    void ShowLater(Ref<GameObject> node, float seconds);
    void Report(const Entry& entry, int g);
    void PayLeftoverGold(GameManager& gm, GameSave& save);
    Routine RefreshX3Buttons();

    void WayOn(bool isBackHome, const char* errorText);
    bool RatingCondition() const;
    bool InterstitialCondition() const;
    void ShowInter(bool isBackHome);
    Routine BackAfterFallback(bool isBackHome);
    void ChangeScene(bool isBackHome);
    void OnX3Watched();

    bool leaving_ = false;
    int rankAtEntry_ = 0;
    Ref<GameObject> activeRoot_;  // the layout root on show
};

}  // namespace vantorel
