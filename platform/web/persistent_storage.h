#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vantorel {

// The page's persistent storage: a folder of Emscripten's in-memory file system that is kept in
// the browser's IndexedDB. Its files are read in once at start; afterwards every Sync writes the
// files changed since the last one in one IndexedDB transaction, which the browser commits whole
// or not at all. A page closed or reloaded during a sync keeps the state of the sync before it.
class PersistentStorage {
  public:
    static constexpr const char* kFolder = "/data";

    // Mounts the folder and reads its files in; `done(ok, error)` runs when they are there (or the
    // storage could not be used: the folder then stays in memory only).
    static void Mount(std::function<void(bool ok, const std::string& error)> done);
    // Asks for the changed files to be written. One sync runs at a time; a request made meanwhile
    // starts one more when it ends, so the last change is always written.
    static void RequestSync();
    // Syncs ended well since start, and those that failed (the page reads these too, as
    // Module.vantorelStorage).
    static int syncsCompleted();
    static int syncsFailed();
    static bool syncing();
    // Whether the last sync that ended failed (the browser refused: out of space, private mode),
    // and its error; cleared by the next one that works.
    static bool lastSyncFailed();
    static std::string lastError();
};

}  // namespace vantorel
