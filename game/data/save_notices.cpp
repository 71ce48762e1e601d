/*
 * Turns what the preference store and the start-up load report into dialogs for the player.
 * Current() gathers the store's state into one Store value, which PostAtStart() tests for each
 * kind of trouble. That method also reads what DataLoader set aside, so the load has to run before
 * it. PostSaveFailed() serves both the start-up check and a save that fails later.
 */
#include "game/data/save_notices.h"

#include <algorithm>

#include "game/common/platform_access.h"
#include "game/common/player_notices.h"
#include "game/data/data_loader.h"
#include "platform/platform_services.h"
#include "platform/sqlite_preference_store.h"

namespace vantorel {

namespace {

// A path as the dialog shows it: the folder on one line and the file's name on the next, so that a
// long path breaks where a reader expects rather than inside a name.
std::string Shown(const std::string& path) {
    // For example, "/data/game/save.db" becomes "/data/game/" with "save.db" on the next line. A
    // bare name has no folder to split off, and a file directly under the root would leave a lone
    // "/" on the first line, so both come back unchanged.
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return path;
    return path.substr(0, slash + 1) + "\n" + path.substr(slash + 1);
}

std::string Where(const std::string& file) {
    return file.empty() ? std::string("the game's save file") : Shown(file);
}

}  // namespace

SaveNotices::Store SaveNotices::Current() {
    Store s;
    if (PlatformServices* platform = CurrentPlatform()) {
        s.persistent = platform->storeIsPersistent();
        s.file = platform->dirs().dataDir + "/" + SqlitePreferenceStore::kFileName;
        s.status = platform->store().status();
    } else {
        // Without platform services nothing here says whether the store lasts, so persistent keeps
        // its default, true.
        s.status = PlayerPrefs::store().status();
        s.file = s.status.location;
    }
    return s;
}

void SaveNotices::PostAtStart(const Store& store) {
    const PreferenceStoreStatus& s = store.status;
    if (!s.movedAsidePath.empty())
        PlayerNotices::Post(
            kMovedAside, "Save file damaged",
            "Your save file could not be read, so a new one was started. The old file is kept "
            "at:\n" +
                Shown(s.movedAsidePath));
    if (!store.persistent)
        PlayerNotices::Post(
            kInMemory, "Progress will not be kept",
            "The save file cannot be opened: nothing from this session will be kept after you "
            "quit. Earlier progress is untouched in:\n" +
                Where(store.file));
    // A store held in memory is covered by the notice above, so this one is for a file that opened
    // but cannot take saves.
    if (store.persistent && !s.cannotSaveReason.empty()) PostSaveFailed(store);

    const bool recordAside = std::find(s.keptAsideKeys.begin(), s.keptAsideKeys.end(),
                                       std::string(DataLoader::kSaveKey)) != s.keptAsideKeys.end();
    // A record can be set aside by the store, which lists its key, or by the load, which fills
    // keptAsideUnder. Both notices use the key kKeptAside, so just one is posted and the store's
    // report goes first.
    if (recordAside) {
        PlayerNotices::Post(
            kKeptAside, "Saved progress not read",
            "Your saved progress could not be read, so a new save was started. The old one is "
            "kept as it was in:\n" +
                Shown(s.keptAsideIn));
    } else if (!DataLoader::keptAsideUnder.empty()) {
        const std::string what = DataLoader::keptAsideWhole
                                     ? "Your saved progress could not be read, so a new save was started."
                                     : "Part of your saved progress could not be read and was reset.";
        PlayerNotices::Post(kKeptAside, "Saved progress not read",
                            what + " The old save is kept as \"" + DataLoader::keptAsideUnder + "\" in:\n" +
                                Where(store.file));
    }
}

void SaveNotices::PostSaveFailed(const Store& store) {
    if (!store.persistent) return;  // told already: nothing is kept in this run
    // The reason is shown only when space is not the problem; a full disk has its own sentence
    // below.
    const std::string reason = store.status.cannotSaveReason.empty() ? "the save file cannot be written"
                                                                     : store.status.cannotSaveReason;
    const std::string first =
        store.status.outOfSpace
            ? "Your progress cannot be saved until there is space on the disk. The game keeps trying."
            : "Your progress cannot be saved right now: " + reason + ". The game keeps trying.";
    PlayerNotices::Post(kCannotSave, "Progress cannot be saved",
                        first + " Your earlier progress is safe in:\n" + Where(store.file));
}

}  // namespace vantorel
