#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/catalogue.h"
#include "game/data/enums.h"
#include "game/services/web_time_backoff.h"

namespace vantorel {

class Card_Particle;
class CharacterBase;
class Leader;
class Texture;

// The game-wide singleton: holds the catalogue and the tuning, loads the save record at start-up,
// keeps the run clocks, asks once for the banner, writes the quit time, and is the one place where
// gold changes with an analytics report. One instance lives in the start-up scene "FormMainMenu"
// and survives every scene load; a second copy brought by a later load destroys its own object.
// Reached everywhere as GameManager::instance.
//
// The match operations live in files of their own beside this one (game_manager_*.cpp), written
// with the match:
//   game_manager_match.cpp    StartGame, PlayGame, ReloadGamePlay, StopGameByPlayerDead,
//                             stopGameByWin, StopGameByTimeOut, RandomAnimator, OpenIndicator
//   game_manager_targets.cpp  ReloadAll_CharMinDistance, GetidWeaponAI, GetEffectGetHit
class GameManager : public Component {
  public:
    static inline GameManager* instance = nullptr;

    // Takes the loaded catalogue (CatalogueLoader); the tuning and switches start from its values.
    explicit GameManager(Catalogue content);

    // The content, owned for the whole run; the fields below name its parts as the game reads them.
    Catalogue catalogue;

    // --- test switches (all off for players; from the catalogue's tuning) ---
    bool isNoUIGamePlay = catalogue.isNoUIGamePlay;  // play with every form widget hidden
    bool isUndying = catalogue.isUndying;            // the player starts each match with 10000 hit points
    int idZombieCity_Boss =
        catalogue
            .idZombieCity_Boss;  // ≥ 0: each start-up moves Vazodo Rero to the last day of that boss stage
    bool isSkipTut = catalogue.isSkipTut;           // each start-up marks the tutorial as finished
    bool isCheatGold = catalogue.isCheatGold;       // a new save record starts with 99999 gold
    int idSurvival_Map = catalogue.idSurvival_Map;  // ≠ -1: each start-up sets the Survival map to this index

    // --- match tuning (from the catalogue's tuning) ---
    int maxHP = catalogue.maxHP;                // hit points every fighter starts a match with
    float moveSpeed = catalogue.moveSpeed;      // base running speed of fighters, units per second
    float hugeBase = catalogue.hugeBase;        // size of a fighter at level 0
    float hugeLevelUp = catalogue.hugeLevelUp;  // size added per size level
    std::vector<int>& amountKill_NextAbility =
        catalogue.amountKill_NextAbility;                                 // Vazodo Rero level thresholds
    std::vector<int>& amountReward_ByTop = catalogue.amountReward_ByTop;  // reward by final placing, 0 = best
    std::vector<int>& amountExp_NextRank = catalogue.amountExp_NextRank;  // experience to leave each rank
    // Vazodo Rero days per boss stage: day d is day d % MAX_DAY of stage d / MAX_DAY. The content's
    // stages are authored with this many days, so it only changes together with the content.
    int MAX_DAY = catalogue.MAX_DAY;

    // --- the catalogue, under the names the game reads ---
    std::vector<Color>& listColorsChar = catalogue.listColorsChar;
    std::vector<Color>& listColors = catalogue.listColors;
    std::vector<Color>& listColors_SkinCustom = catalogue.listColors_SkinCustom;
    std::vector<std::string>& listName = catalogue.listName;
    std::vector<WeaponData>& listWeapon = catalogue.listWeapon;
    std::vector<std::string>& sprite_Ranks = catalogue.sprite_Ranks;
    std::vector<Data_AI>& listDataAI = catalogue.listDataAI;
    std::vector<Data_ListLevel>& listDataLevel = catalogue.listDataLevel;
    std::vector<Data_Boss>& listDataBoss = catalogue.listDataBoss;
    std::vector<Data_CharSkin>& listCharSkin = catalogue.listCharSkin;
    std::vector<Data_Map>& listMap = catalogue.listMap;
    std::vector<Data_Ability>& listAbility = catalogue.listAbility;
    std::vector<Data_Property>& listProperty = catalogue.listProperty;
    std::string& iconMapComingSoon = catalogue.iconMapComingSoon;
    std::vector<std::string>& listContentLoading = catalogue.listContentLoading;

    // --- run state (kept for the whole run) ---
    bool isIOS = false;             // the device is an iPhone or a Mac (ads and rating pick their variants)
    float timeOffer = 0;            // game seconds since the last skin offer; 0 for a new player, 100 after
    int timeAOA = 30;               // real seconds since the last app-open ad
    int timeEarning_Base = 0;       // seconds between the offline-earning reference time and the web time
    int timeEarning_Playing = 0;    // real seconds since that web time lookup
    int goldEarningMax = 50;        // upper bound of the offline earning
    bool isCheckedEarning = false;  // the web time lookup succeeded in this run
    WebTimeBackoff webTimeRetry;    // when a lobby may ask for the web time again after failures
    bool isShowBanner = false;      // the banner has been asked to show
    bool isFirstOpen_FormMainMenu = false;  // the start-up form has shown once in this run
    int amountReloadForm = 0;               // seconds spent in the lobby over the run
    int idMaxCharSkin_NoSet = 27;  // first character skin of type Set; skins below it are single pieces
    int frameRate = catalogue.frameRate;       // frames per second asked of the engine at start-up
    std::vector<std::shared_ptr<Texture>> ds;  // the newest screenshots for sharing, at most 3, oldest first
    bool isReport_FirstPlayZombie = false;     // the first Vazodo Rero play of this run has been reported
    int idContentLoading = 0;                  // the loading screen's last tip
    int idImageLoading = 0;                    // and picture
    bool isNoBanner = false;  // no banner on screen: edge indicators may use the whole screen height

    // --- match state (the match operations set and clear it) ---
    int leaderCount = 10;  // fighter slots of the current match, the player included
    bool isGameRunning = false;
    bool isGameEnded = false;
    bool isStartBigger = false;                       // the head start bought with a video is active
    bool isDayZ_Playing = false;                      // the special Vazodo Rero run (Day Z) is being played
    Ability ability_Cur = Ability::None;              // ability in force for this match
    int amountAIWait = 0;                             // opponents still to enter
    int amountAIAlive = 0;                            // opponents alive
    std::vector<Ref<CharacterBase>> sortedDataForUI;  // fighters in the order the HUD lists them
    std::vector<int> list_IDNameShuffed;              // shuffled order of the bot names
    Ref<Leader> enemy;                                // the bot being set up
    int rateZombie = 0;                               // the last random draw (0..99) of the zombie set-up
    float lastTimeCheckAllDead = 0;  // seconds; when the zombie driver last counted the living

    // The scene's screen manager (GUIManager), which puts itself here in its Awake: a weak handle,
    // so it tests false once that object is gone. The banner is asked for only while one exists.
    static inline Ref<Component> screenManager;

    // Adds `amount` (negative to spend) to the save record's gold, reports it when `isAnalytics`
    // (a spend as eco_gold_spent of the absolute amount, else eco_gold_earned), and saves.
    // An amount of 0 changes, reports and saves nothing. No lower bound: callers spend only what
    // the player has.
    void ChangeGold(int amount, const std::string& nameEvent, bool isAnalytics);
    // Asks the ads manager for the banner, once, when a screen manager and the save record exist.
    void CheckBanner();
    // Keeps a screenshot for sharing; only the 3 newest are kept.
    void AddTextureOnList(std::shared_ptr<Texture> texture);

    // --- target tracking (game_manager_targets.cpp) ---
    // Tells every fighter of the match its nearest living enemy and its nearest visible energy
    // pickup (straight-line distances; a tie keeps the lower slot).
    void ReloadAll_CharMinDistance();
    // A weapon for a bot, matched to the player's progress: one of the three below the player's
    // (possibly stepped up) weapon or that weapon itself.
    int GetidWeaponAI();
    // The first hidden hit effect of the scene's pool; null when all are in use.
    Card_Particle* GetEffectGetHit();

    // --- end of the match (game_manager_match.cpp) ---
    // Each ends a running match once (later calls do nothing) and asks for the results: after
    // 0.2 s with the killer's id for the player's death, after 0.8 s for a win or a time-out.
    void StopGameByPlayerDead();
    void stopGameByWin();
    void StopGameByTimeOut();

    // --- match lifecycle (game_manager_match.cpp) ---
    // Sets the arena up for a match: the energy pickups on their roaming points, the player on
    // its start point, the opponents made (or reused from the last set-up of this scene) on the
    // others with their looks, names, weapons and behaviour profiles, and the name tags.
    void StartGame();
    // Starts the play proper: the head start, the undying switch, the player's speed and range
    // ring, and the pre-made thrown weapons.
    void PlayGame();
    // Clears the match state and pays the gold the last match left pending.
    void ReloadGamePlay(bool reloadStartBigger);
    // After the set-up: the opponents' animators come back one at a time over 1.5 s, so their
    // idle animations run out of step. Runs on the game manager; ends with the scene.
    Routine RandomAnimator();
    // 0.3 s later, the name tag of fighter idChar fades back in (a re-entry); run on the fighter.
    Routine OpenIndicator(int idChar);
    // A player still learning: best Battle IO placing above 4 and best Survival score below 4.
    bool isBeginner() const;
    // The kind of zombie a Vazodo Rero slot gets for its draw (0..99) on `day`: a dog below the
    // day's rate_Dog, a hat mini-boss in the top rate_MiniBoss, a plain zombie between.
    static ZombieType ZombieTypeForDraw(int rateZombie, const Data_Level& day);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    int executionOrder() const override { return -1000; }  // before the screens read the record

  private:
    // The start-up steps, run when the component is first enabled.
    void StartUp();
    void FillDataLoaderServices();
    Routine OneSecondClock();

    bool startedUp_ = false;
};

}  // namespace vantorel
