/*
 * Bridges the game to an IDBFS folder through a state object the page holds as
 * Module.vantorelStorage. Mount parks its callback in a static, and the script answers through the
 * exported vantorel_storage_mounted, after the stored files are read in or as soon as mounting
 * throws. Later requests go through state.sync, and the getters read the same object. Before Mount
 * the counts are 0 and a sync request does nothing.
 */
#include "platform/web/persistent_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/core/log.h"

namespace vantorel {

namespace {

std::function<void(bool, const std::string&)>& MountDone() {
    static std::function<void(bool, const std::string&)> done;
    return done;
}

EM_JS(void, vantorel_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = Module['vantorelStorage'] =
        {path : path, inFlight : false, again : false, completed : 0, failed : 0, lastError : ""};
    state.sync = function() {
        if (state.inFlight) {
            // A flag, not a count: three requests during one sync lead to a single further sync,
            // so completed rises by 2 in all if both succeed.
            state.again = true;
            return;
        }
        state.inFlight = true;
        FS.syncfs(
            false, function(err) {
                // Cleared before the rerun below, as state.sync would otherwise only set again and
                // start nothing.
                state.inFlight = false;
                if (err) {
                    state.failed++;
                    state.lastError = String(err);
                    console.warn('Saving to the browser storage failed: ' + err);
                } else {
                    state.completed++;
                }
                if (state.again) {
                    state.again = false;
                    state.sync();
                }
            });
    };
    try {
        // mkdir throws when the folder already exists, which does no harm: the mount needs only
        // that it is there.
        FS.mkdir(path);
    } catch (e) {
    }
    // Ask the browser to keep the storage under pressure; a refusal changes nothing else.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function(){});
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        var m = vantorelNewUTF8(String(e));
        // This runs inside Mount itself, so done may be called before Mount returns. The text is
        // freed right after, so the receiver must copy what it keeps.
        _vantorel_storage_mounted(0, m);
        _free(m);
        return;
    }
    FS.syncfs(
        true, function(err) {
            var m = vantorelNewUTF8(err ? String(err) : "");
            _vantorel_storage_mounted(err ? 0 : 1, m);
            _free(m);
        });
});

EM_JS(void, vantorel_storage_sync, (), {
    var s = Module['vantorelStorage'];
    if (s) s.sync();
});

EM_JS(int, vantorel_storage_count, (int which), {
    var s = Module['vantorelStorage'];
    if (!s) return 0;
    return which == 0   ? s.completed
           : which == 1 ? s.failed
           : which == 2 ? (s.inFlight ? 1 : 0)
                        : (s.lastFailed ? 1 : 0);
});

}  // namespace

void PersistentStorage::Mount(std::function<void(bool ok, const std::string& error)> done) {
    MountDone() = std::move(done);
    vantorel_storage_mount(kFolder);
}

void PersistentStorage::RequestSync() {
    vantorel_storage_sync();
}

int PersistentStorage::syncsCompleted() {
    return vantorel_storage_count(0);
}
int PersistentStorage::syncsFailed() {
    return vantorel_storage_count(1);
}
bool PersistentStorage::syncing() {
    return vantorel_storage_count(2) != 0;
}
bool PersistentStorage::lastSyncFailed() {
    return vantorel_storage_count(3) != 0;
}
std::string PersistentStorage::lastError() {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var s = Module['vantorelStorage'];
        return vantorelNewUTF8(s ? s.lastError : "");
    }));
    std::string error = text ? text : "";
    free(text);
    return error;
}

}  // namespace vantorel

extern "C" EMSCRIPTEN_KEEPALIVE void vantorel_storage_mounted(int ok, const char* error) {
    // Taken out of the static before it runs, so a callback that calls Mount again does not
    // overwrite the function being executed.
    auto done = std::move(vantorel::MountDone());
    if (!ok)
        vantorel::Log::Error("The browser's storage cannot be used ({}): nothing saved will last", error);
    if (done) done(ok != 0, error ? error : "");
}
