#pragma once

#include <string>

#include "platform/preference_store.h"

namespace vantorel {

// Tells the player, in the game's dialog (through PlayerNotices), when their saved progress needed
// help: a save file that was damaged and moved aside, a store that could only be kept in memory, a
// disk or file that cannot take saves, a stored record that could not be read whole and was kept
// aside. Each is told once a run, in plain words, with where the old data was kept.
class SaveNotices {
  public:
    // What the start-up found: the store's own status, and whether it lasts (false: the file could
    // not be opened at all and this run's values live in memory only). `file` names the save file.
    struct Store {
        bool persistent = true;
        std::string file;
        PreferenceStoreStatus status;
    };

    // The installed store as the running game has it (the platform's services, else PlayerPrefs).
    static Store Current();

    // After the start-up load: everything the store and the load (DataLoader::keptAsideUnder)
    // had to do.
    static void PostAtStart(const Store& store);
    // After a save the store could not write.
    static void PostSaveFailed(const Store& store);

    // The notices' keys (one notice of each kind a run).
    static constexpr const char* kMovedAside = "save.movedAside";
    static constexpr const char* kInMemory = "save.inMemory";
    static constexpr const char* kCannotSave = "save.cannotSave";
    static constexpr const char* kKeptAside = "save.keptAside";
};

}  // namespace vantorel
