#include "game/data/save_notices.h"

#include <algorithm>

#include "game/common/platform_access.h"
#include "game/common/player_notices.h"
#include "game/data/data_loader.h"
#include "platform/platform_services.h"
#include "platform/sqlite_preference_store.h"

namespace vantorel {

namespace {

std::string Where(const std::string& file) {
    return file.empty() ? std::string("the game's save file") : file;
}

}  // namespace

SaveNotices::Store SaveNotices::Current() {
    Store s;
    if (PlatformServices* platform = CurrentPlatform()) {
        s.persistent = platform->storeIsPersistent();
        s.file = platform->dirs().dataDir + "/" + SqlitePreferenceStore::kFileName;
        s.status = platform->store().status();
    } else {
        s.status = PlayerPrefs::store().status();
        s.file = s.status.location;
    }
    return s;
}

void SaveNotices::PostAtStart(const Store& store) {
    const PreferenceStoreStatus& s = store.status;
    if (!s.movedAsidePath.empty())
        PlayerNotices::Post(kMovedAside, "Save file damaged",
                            "Your save file was damaged and could not be read, so a new one was started. "
                            "The old file was kept as it was, at:\n" +
                                s.movedAsidePath);
    if (!store.persistent)
        PlayerNotices::Post(kInMemory, "Progress will not be kept",
                            "The save file cannot be opened, so nothing from this session will be kept "
                            "after you quit. Anything saved before is left untouched in:\n" +
                                Where(store.file));
    if (store.persistent && !s.cannotSaveReason.empty()) PostSaveFailed(store);

    const bool recordAside = std::find(s.keptAsideKeys.begin(), s.keptAsideKeys.end(),
                                       std::string(DataLoader::kSaveKey)) != s.keptAsideKeys.end();
    if (recordAside)
        PlayerNotices::Post(kKeptAside, "Saved progress not read",
                            "Your saved progress was stored in a form the game cannot read, so a new save "
                            "was started. The old one was kept as it was, in:\n" +
                                s.keptAsideIn);
    else if (!DataLoader::keptAsideUnder.empty())
        PlayerNotices::Post(
            kKeptAside, "Saved progress not read",
            std::string(DataLoader::keptAsideWhole
                            ? "Your saved progress could not be read, so a new save was started."
                            : "Part of your saved progress could not be read and was reset.") +
                " A copy of the old save was kept under the name \"" + DataLoader::keptAsideUnder +
                "\" in:\n" + Where(store.file));
}

void SaveNotices::PostSaveFailed(const Store& store) {
    if (!store.persistent) return;  // told already: nothing is kept in this run
    const std::string reason = store.status.cannotSaveReason.empty() ? "the save file cannot be written"
                                                                     : store.status.cannotSaveReason;
    const std::string first =
        store.status.outOfSpace
            ? "Your progress cannot be saved until there is space on the disk. Free some space: the game "
              "keeps trying and saves as soon as it can."
            : "Your progress cannot be saved right now: " + reason +
                  ". The game keeps trying and saves as soon as it can.";
    PlayerNotices::Post(kCannotSave, "Progress cannot be saved",
                        first + " What was saved before is safe in:\n" + Where(store.file));
}

}  // namespace vantorel
