#include "platform/sqlite_preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "platform/wal_checkpointer.h"

namespace vantorel {

namespace {

namespace fs = std::filesystem;

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string TimestampNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Runs one statement that returns no rows the caller needs.
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// What the player is told while the file cannot take a save.
std::string CannotWriteReason(int code, int systemErrno) {
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return "there is no space left on the disk";
    if (primary == SQLITE_READONLY || systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
        return "the save file cannot be written (it is read-only)";
    return "the save file cannot be written";
}

// `path` as an SQLite file URI, every byte that is not plainly safe escaped.
std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// Copies every value the store cannot hold into the side table, once, as it is stored.
constexpr const char* kKeepAsideSql =
    "INSERT INTO kept_aside (key, value, kept_at) "
    "SELECT key, value, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') FROM prefs AS p "
    "WHERE (typeof(value) NOT IN ('integer', 'real', 'text') OR (typeof(value) = 'integer' AND "
    "(value < -2147483648 OR value > 2147483647))) "
    "AND NOT EXISTS (SELECT 1 FROM kept_aside AS k WHERE k.key = p.key AND k.value IS p.value)";

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Journal journal) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, journal));
    OpenResult result = store->OpenDatabase();
    if (result == OpenResult::Damaged) {
        if (!store->MoveDamagedAside("it could not be read")) return nullptr;
        result = store->OpenDatabase();
    }
    if (result == OpenResult::Ok) return store;
    store->CloseDatabase();
    Log::Error("Cannot open the preference store {} for writing: {}", path, store->lastError_);
    // The file may still be readable: then the player goes on with what it holds.
    if (result == OpenResult::Failed && store->ReadWithoutWriting()) {
        Log::Error("The preference store {} was read, but {}: saves are tried again until one works", path,
                   store->cannotSave_);
        return store;
    }
    return nullptr;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Journal journal)
    : path_(std::move(path)), journal_(journal) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    CloseDatabase();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenDatabase() {
    assert(!db_);
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](const char* step) {
        int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
        lastError_ = std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        cannotSave_ = CannotWriteReason(code, systemErrno);
        OpenResult r = IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
        CloseDatabase();
        return r;
    };
    if (rc != SQLITE_OK) return fail("open");
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite opens a file it may not write for reading only, and every save would fail.
        CloseDatabase();
        lastError_ = "open: the file is read-only";
        cannotSave_ = CannotWriteReason(SQLITE_READONLY, 0);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);  // a second copy of the game saving at the same moment

    // WAL: a save appends to the journal and never rewrites the main file in place, so a killed
    // process leaves the last committed transaction. synchronous=NORMAL skips the sync per commit.
    const bool wal = journal_ == Journal::WriteAhead;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", -1, &stmt,
                            nullptr);
    if (rc != SQLITE_OK) return fail("journal mode");
    rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail("journal mode");
    if (wal && mode != "wal")
        Log::Warning("The preference store {} runs without a write-ahead journal (mode {})", path_, mode);
    else if (wal)
        sqlite3_wal_hook(db_, &OnWalCommit, this);  // replaces SQLite's checkpoints inside a save
    if (Exec(db_, "PRAGMA synchronous=NORMAL") != SQLITE_OK) return fail("synchronous mode");
    // A reset journal is cut back to this size, so a burst of saves does not keep the disk space.
    if (Exec(db_, "PRAGMA journal_size_limit=4194304") != SQLITE_OK) return fail("journal size");

    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail("check");
    rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail("check");
    if (check != "ok") {
        CloseDatabase();
        return OpenResult::Damaged;
    }

    // No column type: SQLite keeps each value as the integer, real or text it was written as.
    if (Exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)") !=
        SQLITE_OK)
        return fail("create table");
    // Before anything can be written over them, the values this store cannot hold go aside.
    if (Exec(db_,
             "CREATE TABLE IF NOT EXISTS kept_aside (key TEXT NOT NULL, value, kept_at TEXT NOT NULL)") !=
            SQLITE_OK ||
        Exec(db_, kKeepAsideSql) != SQLITE_OK)
        return fail("keep unreadable values aside");
    if (sqlite3_prepare_v3(db_,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK)
        return fail("prepare");
    if (sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                           nullptr) != SQLITE_OK)
        return fail("prepare");
    OpenResult loaded = LoadValues();
    if (loaded != OpenResult::Ok) return fail("read");
    cannotSave_.clear();
    return OpenResult::Ok;
}

bool SqlitePreferenceStore::ReadWithoutWriting() {
    // A read-only connection still needs the journal's shared index; a file left with no journal
    // can be read as it lies. With a journal that cannot be replayed the file alone would give
    // older values, which a later save would then write over the newer ones: not read that way.
    std::error_code ec;
    const bool noJournal = !fs::exists(path_ + "-wal", ec) || fs::file_size(path_ + "-wal", ec) == 0;
    const std::pair<std::string, int> ways[] = {
        {path_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX},
        {FileUri(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX},
    };
    for (size_t i = 0; i < std::size(ways); ++i) {
        if (i == 1 && !noJournal) break;
        if (sqlite3_open_v2(ways[i].first.c_str(), &db_, ways[i].second, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            if (LoadValues() == OpenResult::Ok) {
                CloseDatabase();  // the next save opens it for writing
                return true;
            }
        }
        CloseDatabase();
    }
    return false;
}

bool SqlitePreferenceStore::ReopenForWriting() {
    CloseDatabase();
    OpenResult result = OpenDatabase();
    if (result == OpenResult::Damaged && MoveDamagedAside("it failed while saving")) {
        result = OpenDatabase();
        if (result == OpenResult::Ok) {
            for (auto& [k, v] : values_) dirty_.insert(k);
            clearAll_ = true;
        }
    }
    if (result == OpenResult::Ok) return true;
    CloseDatabase();
    return false;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::LoadValues() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return OpenResult::Failed;
    std::unordered_map<std::string, Value> loaded;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        auto keepAside = [&](const char* what) {
            Log::Warning(
                "Preference {} holds {}; it reads as missing, and the stored value is kept as it is in "
                "the table {} of {}",
                key, what, kKeptAsideTable, path_);
            if (std::find(keptAside_.begin(), keptAside_.end(), key) == keptAside_.end())
                keptAside_.push_back(key);
        };
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    keepAside("an integer beyond 32 bits");
                    break;
                }
                loaded[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT:
                loaded[key] = static_cast<float>(sqlite3_column_double(stmt, 1));
                break;
            case SQLITE_TEXT:
                loaded[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                          static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
                break;
            default:
                keepAside("neither a number nor a text");
                break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return OpenResult::Failed;  // the caller reads the error code from db_
    // On a reopen, what changed in memory since the last save wins over what the file holds.
    if (clearAll_) return OpenResult::Ok;
    for (auto& [k, v] : loaded)
        if (!dirty_.count(k)) values_.try_emplace(k, std::move(v));
    return OpenResult::Ok;
}

// Checkpoints run in the background, where their disk sync stalls nothing. Saves in a quick run
// can keep a background checkpoint from ever catching up with the journal (it is only reset once
// fully copied), so past a hard limit the save itself copies what is left, as SQLite would.
int SqlitePreferenceStore::OnWalCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<SqlitePreferenceStore*>(self);
    // `pages` is the journal's length after the commit. At 1200 pages the background thread is
    // asked; at 4000 it is asked and this commit also copies pages itself. The first request
    // creates the thread, so a store with a short journal runs without one.
    if (pages >= kCheckpointPages) {
        if (!store->checkpointer_) store->checkpointer_ = std::make_unique<WalCheckpointer>(store->path_);
        store->checkpointer_->Request();
    }
    if (pages >= kCheckpointHardPages)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Another result would make the statement that committed report an error although its data is
    // already written.
    return SQLITE_OK;
}

// The count lives in the checkpointer, so it is 0 before the first request and starts again after
// CloseDatabase.
int SqlitePreferenceStore::checkpointsCompleted() const {
    return checkpointer_ ? checkpointer_->completed() : 0;
}

// May be called repeatedly, since finalizing a null statement does nothing. Statements go before
// the connection, because sqlite3_close_v2 delays the real close while any remain. values_, dirty_
// and clearAll_ are kept, which is what lets Save refill a fresh file.
void SqlitePreferenceStore::CloseDatabase() {
    checkpointer_.reset();  // its connection closes before ours, which then checkpoints the rest
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePreferenceStore::MoveDamagedAside(const std::string& why) {
    CloseDatabase();
    std::string base = path_ + ".damaged-" + TimestampNow();
    std::string aside = base;
    std::error_code ec;
    // Two moves within the same second would share a timestamp; the second gets "-2" added, so an
    // earlier damaged file is not overwritten.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::Error("The preference store {} is damaged ({}) and cannot be moved to {}: {}", path_, why, aside,
                   ec.message());
        return false;
    }
    // The journal files belong to the damaged file: left in place, SQLite would replay them into
    // the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
    }
    movedAside_ = aside;
    Log::Error("The preference store {} is damaged ({}); it was moved to {} and a new store was started",
               path_, why, aside);
    return true;
}

// The set holds names, not values: ten changes to one key cost one write, with the value it has at
// Save.
void SqlitePreferenceStore::MarkDirty(const std::string& key) {
    dirty_.insert(key);
}

// Assigning replaces the stored type as well. After SetInt on a key that held a float, GetFloat
// returns its default.
void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    MarkDirty(key);
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    MarkDirty(key);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    MarkDirty(key);
}

// No conversion between types: with 3 stored by SetInt, GetFloat(key, 1.5f) returns 1.5. GetFloat
// and GetString follow the same rule.
int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

// A deletion is a key that is in dirty_ but not in values_; WriteChanges reads that as a row to
// remove. A key that was not in memory adds nothing to save.
void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) MarkDirty(key);
}

// Pending single changes can be dropped because clearAll_ empties the whole table. Keys set
// afterwards enter dirty_ again and are written after the wipe.
void SqlitePreferenceStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

void SqlitePreferenceStore::NoteError(int code) {
    lastError_ = sqlite3_errmsg(db_);
    cannotSave_ = CannotWriteReason(code, sqlite3_system_errno(db_));
}

int SqlitePreferenceStore::WriteChanges() {
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db_);
        NoteError(code);
        return code;
    }
    auto abort = [&]() {
        // The reason is read before the rollback, which would replace it with its own success.
        const int code = sqlite3_extended_errcode(db_);
        NoteError(code);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return code;
    };
    if (clearAll_ && Exec(db_, "DELETE FROM prefs") != SQLITE_OK) return abort();
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        sqlite3_stmt* stmt = it == values_.end() ? remove_ : upsert_;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            if (const int* i = std::get_if<int>(&it->second))
                sqlite3_bind_int(stmt, 2, *i);
            else if (const float* f = std::get_if<float>(&it->second))
                sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
            else {
                const std::string& s = std::get<std::string>(it->second);
                sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            const int code = abort();
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            return code;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (Exec(db_, "COMMIT") != SQLITE_OK) return abort();
    return 0;
}

bool SqlitePreferenceStore::ReportSaveFailure() {
    // Once for a run of failed saves: a game that saves after every change would fill the log.
    if (failedSaves_++ == 0)
        Log::Error(
            "The preferences could not be saved to {} ({}: {}); they are kept in memory and every "
            "save tries again",
            path_, cannotSave_, lastError_);
    return false;
}

bool SqlitePreferenceStore::Save() {
    if (dirty_.empty() && !clearAll_) return true;
    if (!db_ && !ReopenForWriting()) return ReportSaveFailure();
    int rc = WriteChanges();
    if (rc != 0 && IsDamage(rc)) {
        // The file went bad under us. Memory holds every value, so a fresh file gets all of them.
        if (MoveDamagedAside("it failed while saving") && OpenDatabase() == OpenResult::Ok) {
            for (auto& [k, v] : values_) dirty_.insert(k);
            clearAll_ = true;
            rc = WriteChanges();
        } else {
            CloseDatabase();
            if (lastError_.empty()) lastError_ = sqlite3_errstr(SQLITE_CANTOPEN);
            return ReportSaveFailure();
        }
    }
    if (rc != 0) return ReportSaveFailure();
    if (failedSaves_ > 0)
        Log::Warning("The preferences are saved to {} again, after {} failed save(s)", path_, failedSaves_);
    failedSaves_ = 0;
    cannotSave_.clear();
    lastError_.clear();
    dirty_.clear();
    clearAll_ = false;
    return true;
}

PreferenceStoreStatus SqlitePreferenceStore::status() const {
    PreferenceStoreStatus s;
    s.location = path_;
    s.movedAsidePath = movedAside_;
    s.keptAsideKeys = keptAside_;
    if (!keptAside_.empty()) s.keptAsideIn = path_ + ", table " + kKeptAsideTable;
    s.cannotSaveReason = cannotSave_;
    s.outOfSpace = cannotSave_ == CannotWriteReason(SQLITE_FULL, 0);
    return s;
}

}  // namespace vantorel
