#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vantorel {

class WalCheckpointer;

// The preference store on disk: one SQLite file (WAL journal, synchronous=NORMAL). Every value is
// held in memory; Set calls change only memory, and Save writes the keys changed since the last
// Save in one transaction. A process killed in the middle of a Save leaves the previous values on
// disk; an operating-system crash may lose the last few Saves but never tears one.
//
// A file that SQLite reports as damaged is never deleted: it is renamed to
// "<file>.damaged-<yyyymmdd-hhmmss>" (with its journal files) and a fresh store is started, with an
// error in the log naming both files.
//
// A file that can be read but not written (a full disk that cannot take the journal, a read-only
// file) is read, and every Save tries again to open it for writing; until one can, saves fail
// (reported once) and the file keeps what it held. A stored value the store cannot hold (neither
// a number nor a text, or an integer beyond 32 bits) reads as missing, and is first copied as it
// is into the table "kept_aside" of the same file, before anything can be written over it.
class SqlitePreferenceStore : public PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kKeptAsideTable = "kept_aside";

    // How a save reaches the file. The write-ahead journal is the desktop's (see above). The
    // rollback journal keeps everything in the one file between saves; the browser build uses it,
    // because its folder is copied to the browser's storage file by file after a save, and a
    // copy of one file can never catch a journal and its database at two different moments.
    enum class Journal { WriteAhead, Rollback };

    // Opens or creates the store at `path`. Null when the file cannot be used at all (missing
    // folder, no permission, a file that can be neither written nor read); the reason is in the
    // log and nothing is moved or lost.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path,
                                                       Journal journal = Journal::WriteAhead);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;
    PreferenceStoreStatus status() const override;

    const std::string& path() const { return path_; }
    // False while saves cannot be written to the file.
    bool writable() const { return db_ && cannotSave_.empty(); }
    // Where the damaged file went when this store had to start afresh; empty otherwise.
    const std::string& movedAsidePath() const { return movedAside_; }
    // Keys changed in memory and not yet saved.
    size_t unsavedCount() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    // Background checkpoints run so far (tests).
    int checkpointsCompleted() const;

    // Journal pages after which a background checkpoint is asked for (SQLite's own default).
    static constexpr int kCheckpointPages = 1000;
    // Journal pages after which a save checkpoints itself (the background one falls behind).
    static constexpr int kCheckpointHardPages = 4000;

  private:
    enum class OpenResult { Ok, Damaged, Failed };
    using Value = std::variant<int, float, std::string>;

    SqlitePreferenceStore(std::string path, Journal journal);
    OpenResult OpenDatabase();
    OpenResult LoadValues();
    // Reads the values through a connection that cannot write; true when they could be read.
    bool ReadWithoutWriting();
    bool ReopenForWriting();
    void CloseDatabase();
    bool MoveDamagedAside(const std::string& why);
    // Returns the SQLite result code of the first failing step, or 0; the reason is in lastError_.
    int WriteChanges();
    // Remembers why the last step failed (read before anything else can change it).
    void NoteError(int code);
    bool ReportSaveFailure();
    void MarkDirty(const std::string& key);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::string path_;
    Journal journal_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;  // made at the first checkpoint
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;
    bool clearAll_ = false;
    std::vector<std::string> keptAside_;
    std::string lastError_;   // SQLite's words for the last failure, for the log
    std::string cannotSave_;  // plain words while saves cannot be written; empty when they can
    int failedSaves_ = 0;     // saves failed in a row
};

}  // namespace vantorel
