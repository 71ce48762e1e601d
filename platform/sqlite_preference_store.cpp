#include "platform/sqlite_preference_store.h"

#include <sqlite3.h>

#include <cassert>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "platform/wal_checkpointer.h"

namespace vantorel {

namespace {

namespace fs = std::filesystem;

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

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Journal journal) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, journal));
    OpenResult result = store->OpenDatabase();
    if (result == OpenResult::Damaged) {
        if (!store->MoveDamagedAside("it could not be read")) return nullptr;
        result = store->OpenDatabase();
    }
    if (result != OpenResult::Ok) {
        store->CloseDatabase();
        return nullptr;
    }
    return store;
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
        const char* msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        OpenResult r = IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
        if (r == OpenResult::Failed)
            Log::Error("Cannot open the preference store {} ({}): {}", path_, step, msg);
        CloseDatabase();
        return r;
    };
    if (rc != SQLITE_OK) return fail("open");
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
    return OpenResult::Ok;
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
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    Log::Warning("Preference {} holds an integer out of range; it is ignored", key);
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
                Log::Warning("Preference {} holds neither a number nor a text; it is ignored", key);
                break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return OpenResult::Failed;  // the caller reads the error code from db_
    // Values set before a reopen (after damage) win over what the fresh file holds.
    for (auto& [k, v] : loaded) values_.try_emplace(k, std::move(v));
    return OpenResult::Ok;
}

// Checkpoints run in the background, where their disk sync stalls nothing. Saves in a quick run
// can keep a background checkpoint from ever catching up with the journal (it is only reset once
// fully copied), so past a hard limit the save itself copies what is left, as SQLite would.
int SqlitePreferenceStore::OnWalCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<SqlitePreferenceStore*>(self);
    if (pages >= kCheckpointPages) {
        if (!store->checkpointer_) store->checkpointer_ = std::make_unique<WalCheckpointer>(store->path_);
        store->checkpointer_->Request();
    }
    if (pages >= kCheckpointHardPages)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

int SqlitePreferenceStore::checkpointsCompleted() const {
    return checkpointer_ ? checkpointer_->completed() : 0;
}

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

void SqlitePreferenceStore::MarkDirty(const std::string& key) {
    dirty_.insert(key);
}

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

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) MarkDirty(key);
}

void SqlitePreferenceStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

int SqlitePreferenceStore::WriteChanges() {
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(db_);
    auto abort = [&]() {
        int code = sqlite3_extended_errcode(db_);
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
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) return abort();
    }
    if (Exec(db_, "COMMIT") != SQLITE_OK) return abort();
    return 0;
}

bool SqlitePreferenceStore::Save() {
    if (dirty_.empty() && !clearAll_) return true;
    if (!db_) {
        Log::Error("The preferences cannot be saved: the store {} is not open", path_);
        return false;
    }
    int rc = WriteChanges();
    if (rc != 0 && IsDamage(rc)) {
        // The file went bad under us. Memory holds every value, so a fresh file gets all of them.
        if (MoveDamagedAside("it failed while saving") && OpenDatabase() == OpenResult::Ok) {
            for (auto& [k, v] : values_) dirty_.insert(k);
            clearAll_ = true;
            rc = WriteChanges();
        } else {
            CloseDatabase();
            rc = SQLITE_CANTOPEN;
        }
    }
    if (rc != 0) {
        Log::Error("The preferences could not be saved to {}: {}; they are kept in memory", path_,
                   db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace vantorel
