/*
 * Runs checkpoints on a thread with its own SQLite connection. Request sets a flag and wakes Run,
 * which clears the flag, copies journal pages with the mutex released and waits again. The
 * destructor sets stop_ and joins, so it waits for a checkpoint under way.
 */
#include "platform/wal_checkpointer.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace vantorel {

WalCheckpointer::WalCheckpointer(std::string path) : path_(std::move(path)) {
    // Started in the body, when all members exist, because Run uses them at once.
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

int WalCheckpointer::completed() {
    std::lock_guard lock(mutex_);
    return completed_;
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    // No CREATE: the store's own connection made the file; never make one of our own.
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        Log::Warning("The preference store {} cannot be checkpointed in the background: {}", path_,
                     db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open can still leave a handle to close; null is accepted.
        sqlite3_close_v2(db);
        return;
    }
    sqlite3_busy_timeout(db, 1000);
    bool reported = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || requested_; });
        if (stop_) break;
        // Cleared before the work, so a request arriving during a checkpoint causes another pass;
        // several such requests merge into one.
        requested_ = false;
        lock.unlock();
        // PASSIVE: copies what it can without making a save wait.
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && !reported) {
            Log::Warning("Checkpointing the preference store {} failed: {}", path_, sqlite3_errmsg(db));
            reported = true;
        }
        lock.lock();
        // Counts passes, including those that failed.
        ++completed_;
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace vantorel
