#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/data/catalogue.h"
#include "game/data/game_save.h"

namespace vantorel {

// What the start-up load needs from the rest of the game. GameManager fills it in before it calls
// DataLoader::LoadData(): the catalogue it holds and the analytics and ads calls that the load
// makes, in this order, after counting the run: post_event_start_session, OnSetUserProperty,
// OnStart. A call left empty is skipped.
struct DataLoaderServices {
    Catalogue* catalogue = nullptr;  // required; the colour copy writes the player's colours into it
    std::function<std::string()> deviceUniqueIdentifier;  // user_id of a new record
    // AnalyticsManager.me: playTime, idMaterial, the equipped weapon's nameWeapon, idSkin.
    std::function<void(int playTime, int idMaterial, const std::string& nameWeapon, int idSkin)>
        post_event_start_session;
    // AnalyticsManager.me: reads the record's counters itself; false (or an exception) = failed,
    // which is logged and skipped.
    std::function<bool()> OnSetUserProperty;
    std::function<void()> OnStart;  // AdsManager.Ins
    // Called after a save that the store could not write (the record stays in memory).
    std::function<void()> onSaveFailed;
};

// The static holder of the save record and of a few run-wide settings. The record is read once at
// start-up (LoadData), lives in memory, and is written whole after every change (SaveGame).
class DataLoader {
  public:
    static constexpr const char* kSaveKey = "GameSave";
    // Where a stored record that could not be read whole is kept before a fresh one replaces it
    // (further ones go to "GameSave_unreadable_2" … "_5"; a kept text is never overwritten).
    static constexpr const char* kUnreadableKey = "GameSave_unreadable";
    static constexpr const char* kVibrateKey = "Vibrate";  // 1 = vibrate on the game's events

    static inline bool isLoaded = false;  // LoadData has completed in this run
    // Settings of the app-open ads, revenue reports and notifications (remote configuration).
    static inline bool AOA_FirstOpen = true;
    static inline bool AOA_SessionStart = true;
    static inline bool AOA_SwitchApps = true;
    static inline int64_t AOA_SwitchApps_Seconds = 15;      // seconds
    static inline int64_t config_max_day_send_revenue = 1;  // days
    static inline int64_t min_value_revenue = 1;            // revenue currency units
    static inline int64_t dayOpen_DayZ = 2;                 // days
    // Index of the last weapon, in catalogue order, that the player has unlocked.
    static inline int idWeaponBest = 0;
    static inline std::shared_ptr<GameSave> gameSave;         // the live record
    static inline std::shared_ptr<GameSave> gameSave_BackUp;  // the record as of the last save
    // Where this run's load kept the stored text it could not read whole ("" when it kept none),
    // and whether none of it could be read (a new record started) rather than a few fields.
    static inline std::string keptAsideUnder;
    static inline bool keptAsideWhole = false;

    static void SetServices(DataLoaderServices services);
    static DataLoaderServices& services();

    // Reads or creates the record, counts the session and the day, reports the start of the run,
    // reconciles the record with the catalogue and saves. A second call in the same run does
    // nothing.
    static void LoadData();
    // Writes the whole record under "GameSave" and flushes the store in one transaction. False
    // when the store could not write (logged by the store; the record stays in memory).
    static bool SaveGame();

    // The reconciliation steps of the load, in their order (each replaces the record's list).
    static void LoadMode();
    static void LoadListWeapon();
    static void LoadWeaponColours();  // the player's colours of skin 0 into the catalogue
    static void LoadListCharSkin();

    // A record with the defaults and this device's identifier.
    static GameSave NewRecord();
    // Forgets everything of this run (record, settings, services, notices for the player): the
    // state of a fresh start.
    static void Reset();

  private:
    static void KeepUnreadable(const std::string& text);
    static void CheckTimes(GameSave& save, const std::string& storedText);
    static void CountRun(GameSave& save);
    static void BringIntoRange(GameSave& save, const Catalogue& catalogue);
    static void BringMapsIntoRange(GameSave& save, const Catalogue& catalogue);
    static void ReportStart(const GameSave& save, const Catalogue& catalogue);
    // The key of the weapon the stored record has equipped, read before anything is mended.
    static std::optional<std::string> EquippedWeaponKey(const GameSave& save);
    // After the weapon list is rebuilt: the equipped weapon moves with its key (keeping the stored
    // colour skin when the weapon has it), or becomes weapon 0 when it is gone or not the player's.
    static void FollowEquippedWeapon(const std::optional<std::string>& key, int storedSkin);
};

}  // namespace vantorel
