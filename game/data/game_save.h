#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/char_skin_save.h"
#include "game/data/game_mode_save.h"
#include "game/data/weapon_save.h"

namespace vantorel {

// All of the player's progress: one record, stored as one JSON text under the preference key
// "GameSave" (GameSaveJson). Every part of the game changes DataLoader::gameSave in place and calls
// DataLoader::SaveGame() right after. The fields are declared in the order of the stored keys;
// text times use the date text "dd/MM/yyyy HH:mm:ss" of the device's local time.
struct GameSave {
    std::string user_id;            // the installation's identifier; stored only
    std::string user_name = "You";  // the player's display name
    std::string version;            // app version at creation; stored only
    bool isNew = true;              // true until the first start-up has finished
    int starRate = -1;              // stars given for the arena modes; -1 = not rated
    int starRate_Zombie = -1;       // stars given for Vazodo Rero; -1 = not rated
    bool isSound = true;            // sound effects on
    bool isTutCompleted = false;
    std::string timeInstall;                        // creation time
    std::string timeCompletedTutorial;              // when the tutorial ended
    std::string time;                               // the last day counted by the day counter
    std::string timeQuit;                           // when the app last quit
    std::string timeOfflineEarning;                 // reference time of the offline-earning count
    int amountClick_BtnPlay = 0;                    // presses of the Play and Vazodo Rero buttons
    int playTime = 0;                               // matches finished, all modes
    int playTime_Session = 0;                       // matches finished since the last start-up report
    int playTime_ZombieCity = 0;                    // Vazodo Rero matches started
    int daysPlayed = 1;                             // distinct days on which the app was started
    int sessionCount = 0;                           // start-ups after the one that created the record
    int secondsPlayed = 0;                          // seconds of app run time (real time)
    int amountInter = 0;                            // interstitials shown
    int amountVideo = 0;                            // rewarded videos watched to the end
    int amountSkinOffer = 1;                        // stored only
    int sttSkinOffer = 0;                           // stored only
    int amountKill_Offer = 0;                       // stored only
    int timeOffer = 0;                              // seconds of app run time (real time)
    std::optional<std::vector<int>> listSkinOffer;  // stored only; absent at creation
    int idMode = 1;            // selected mode: 0 Battle IO, 1 Survival, 2 Vazodo Rero, -1 the tutorial match
    int idMode_old = 1;        // the arena mode to return to after Vazodo Rero
    int zombie_level = 0;      // the Vazodo Rero day being played, from 0; 364 is Day Z
    int zombie_level_old = 0;  // the regular day, kept while Day Z borrows zombie_level
    int idAbility_Cur = 6;     // ability taken for the current Vazodo Rero day (listAbility index)
    int idAbility_Cur_1 = 6;   // first ability on offer
    int idAbility_Cur_2 = 11;  // second ability on offer
    bool unlockZombieCity = false;
    std::vector<int> updateProperty = std::vector<int>(4, 0);  // level of each upgrade (listProperty)
    std::optional<std::vector<GameMode_Save>> gameMode;        // one per mode, rebuilt at every load
    int gold = 0;
    int goldIcrease = 0;  // gold won in the last match and not yet paid
    int idMaterial = 3;   // the player's colour id (listColors)
    int rank = 0;         // index into sprite_Ranks and amountExp_NextRank
    int exp = 0;          // experience toward the next rank
    int idWeapon = 0;     // equipped weapon (listWeapon)
    int idSkin = 1;       // equipped colour skin of that weapon; 0 = the player's own colours
    std::optional<std::vector<Weapon_Save>> listWeapon;  // one per catalogue weapon
    int idCharSkin = 0;  // equipped character skin (listCharSkin); 0 = the plain fighter
    std::optional<std::vector<CharSkin_Save>> listCharSkin;  // one per catalogue skin

    // A new record: the defaults above, every time "now" (the offline-earning time two hours
    // earlier) and the app's version; user_id is left for the loader to fill.
    GameSave();

    bool operator==(const GameSave&) const = default;
};

}  // namespace vantorel
