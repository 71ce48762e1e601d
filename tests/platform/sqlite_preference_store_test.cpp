#include "platform/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "platform/memory_preference_store.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::vector<std::string> DamagedCopies(const TempDir& dir) {
    std::vector<std::string> found;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        std::string name = e.path().filename().string();
        if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(e.path().string());
    }
    return found;
}

TEST(SqlitePreferenceStore, ValuesSurviveReopeningWithTheirKinds) {
    TempDir dir;
    const std::string path = dir / SqlitePreferenceStore::kFileName;
    const std::string big(5000, 'x');
    const std::string hostileKey = "'); DROP TABLE prefs; --";
    {
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        store->SetInt("Vibrate", 1);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetString("GameSave", big);
        store->SetFloat("revenue", 0.9f);
        store->SetFloat("tiny", 1e-7f);
        store->SetString("empty", "");
        store->SetString("name", "Nguyễn \"Văn\" A\n");
        store->SetString(hostileKey, "still a value");
        store->SetString("gone", "soon");
        ASSERT_TRUE(store->Save());
        store->DeleteKey("gone");
        store->SetInt("Vibrate", 0);
        ASSERT_TRUE(store->Save());
        store->SetInt("unsaved", 7);  // never saved: must not reach the disk
    }
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Vibrate", -1), 0);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetString("GameSave"), big);
    EXPECT_EQ(store->GetFloat("revenue"), 0.9f);  // the single-precision value comes back exactly
    EXPECT_EQ(store->GetFloat("tiny"), 1e-7f);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("name"), "Nguyễn \"Văn\" A\n");
    EXPECT_EQ(store->GetString(hostileKey), "still a value");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(store->HasKey("unsaved"));
    // A key of the other kind reads as the default, as on the phone.
    EXPECT_EQ(store->GetInt("GameSave", 42), 42);
    EXPECT_EQ(store->GetString("Vibrate", "d"), "d");
    EXPECT_EQ(store->GetFloat("Vibrate", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("revenue", 5), 5);
    EXPECT_TRUE(std::filesystem::exists(path + "-wal") || std::filesystem::exists(path));

    store->DeleteAll();
    store->SetString("after", "clear");
    ASSERT_TRUE(store->Save());
    store.reset();
    store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("GameSave"));
    EXPECT_FALSE(store->HasKey(hostileKey));
    EXPECT_EQ(store->GetString("after"), "clear");
}

// The store as another program (or a damaged disk) could leave it.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

void WriteValidStore(const std::string& path) {
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), std::string(3000, 'a' + i % 26));
    ASSERT_TRUE(store->Save());
}

const Damage kDamages[] = {
    {"not a database at all",
     [](const std::string& path) { WriteFile(path, "this is not a preference store\n"); }},
    {"pages overwritten after the header",
     [](const std::string& path) {
         WriteValidStore(path);
         std::filesystem::remove(path + "-wal");  // closing checkpointed it; make sure only the file counts
         std::string bytes = ReadFile(path);
         ASSERT_GT(bytes.size(), 12000u);
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
         WriteFile(path, bytes);
     }},
};

TEST(SqlitePreferenceStore, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const std::string path = dir / SqlitePreferenceStore::kFileName;
        d.apply(path);
        const std::string damagedBytes = ReadFile(path);

        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        std::vector<std::string> copies = DamagedCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(store->movedAsidePath(), copies[0]);
        EXPECT_EQ(ReadFile(copies[0]), damagedBytes);
        EXPECT_GE(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(path));
        EXPECT_TRUE(log.Contains(copies[0]));

        store->SetString("GameSave", "{}");
        ASSERT_TRUE(store->Save());
        store.reset();
        store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("GameSave"), "{}");
        EXPECT_EQ(DamagedCopies(dir).size(), 1u);  // the copy stays, nothing new is moved
    }
}

TEST(SqlitePreferenceStore, UnusableFolderGivesNoStoreAndMovesNothing) {
    TempDir dir;
    LogCapture log;
    auto store = SqlitePreferenceStore::Open(dir / "missing-folder/prefs.sqlite3");
    EXPECT_FALSE(store);
    EXPECT_TRUE(log.Contains("missing-folder"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// ~5 KB whose every byte depends on the index, so a record mixed from two saves is caught.
std::string RecordFor(int i) {
    std::string head = "record " + std::to_string(i) + ":";
    std::string s(5000, ' ');
    s.replace(0, head.size(), head);
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 1u;
    char* out = s.data();  // plain writes: the tests build unoptimised, and this runs thousands of times
    for (size_t k = head.size(); k < 5000; ++k) {
        x = x * 1664525u + 1013904223u;
        out[k] = static_cast<char>('A' + (x >> 26));
    }
    return s;
}

// Saves forever, telling the parent each index that Save confirmed; the parent kills it.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
    auto store = SqlitePreferenceStore::Open(path);
    if (!store) _exit(3);
    int i = store->GetInt("counter");
    for (;;) {
        ++i;
        store->SetInt("counter", i);
        store->SetString("record", RecordFor(i));
        store->SetString("tail", std::to_string(i));
        if (!store->Save()) _exit(4);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

// One store and the child saving into it. Several lanes run side by side so that the slow part
// of each round, the kernel tearing a killed child down, overlaps with the others.
struct CrashLane {
    TempDir dir;
    std::string path = dir / SqlitePreferenceStore::kFileName;
    int confirmed = 0;  // the last index a child reported saved (or the counter found on reopening)
    pid_t pid = -1;
    int fd = -1;
};

TEST(SqlitePreferenceStore, KilledDuringSavesLeavesTheLastOrPreviousRecord) {
    constexpr int kLanes = 4;
    constexpr int kRoundsPerLane = 75;
    std::vector<CrashLane> lanes(kLanes);
    std::mt19937 rng(20240611);
    for (int round = 0; round < kRoundsPerLane; ++round) {
        for (CrashLane& lane : lanes) {
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            lane.pid = fork();
            ASSERT_GE(lane.pid, 0);
            if (lane.pid == 0) {
                close(fds[0]);
                SaveForever(lane.path, fds[1]);
            }
            close(fds[1]);
            lane.fd = fds[0];
        }
        // Let each child confirm a few saves (none on some rounds: the kill lands while it opens),
        // then kill it a random moment later, most likely inside the next Save. Two rounds in each lane
        // run long enough for the journal to need background checkpoints, which the kill may hit.
        for (CrashLane& lane : lanes) {
            int wanted = round % 37 == 36 ? 400 + static_cast<int>(rng() % 50) : static_cast<int>(rng() % 4);
            for (int n = 0; n < wanted; ++n) {
                int i;
                ASSERT_EQ(read(lane.fd, &i, sizeof i), static_cast<ssize_t>(sizeof i))
                    << "child died, round " << round;
                lane.confirmed = i;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 400));
            kill(lane.pid, SIGKILL);
        }
        for (CrashLane& lane : lanes) {
            int status = 0;
            ASSERT_EQ(waitpid(lane.pid, &status, 0), lane.pid);
            ASSERT_TRUE(WIFSIGNALED(status))
                << "child exited with " << WEXITSTATUS(status) << ", round " << round;
            int i;
            while (read(lane.fd, &i, sizeof i) == static_cast<ssize_t>(sizeof i)) lane.confirmed = i;
            close(lane.fd);

            auto store = SqlitePreferenceStore::Open(lane.path);
            ASSERT_TRUE(store) << "round " << round;
            ASSERT_TRUE(store->movedAsidePath().empty()) << "round " << round;
            int counter = store->GetInt("counter");
            ASSERT_TRUE(counter == lane.confirmed || counter == lane.confirmed + 1)
                << "round " << round << ": counter " << counter << ", last confirmed " << lane.confirmed;
            if (counter > 0) {
                ASSERT_EQ(store->GetString("record"), RecordFor(counter)) << "torn record, round " << round;
                ASSERT_EQ(store->GetString("tail"), std::to_string(counter)) << "torn save, round " << round;
            }
            lane.confirmed = counter;
        }
    }
    for (CrashLane& lane : lanes) EXPECT_GT(lane.confirmed, 30);  // the children did get saves through
}

// The browser build copies the store's folder to the browser's storage file by file after a save;
// with the rollback journal the one database file holds every saved value between saves.
TEST(SqlitePreferenceStore, RollbackJournalKeepsEverySavedValueInTheOneFile) {
    TempDir dir;
    TempDir copyDir;
    const std::string path = dir / SqlitePreferenceStore::kFileName;
    const std::string copy = copyDir / SqlitePreferenceStore::kFileName;
    auto store = SqlitePreferenceStore::Open(path, SqlitePreferenceStore::Journal::Rollback);
    ASSERT_TRUE(store);
    for (int i = 1; i <= 3; ++i) {
        store->SetInt("counter", i);
        store->SetString("record", RecordFor(i));
        ASSERT_TRUE(store->Save());
        std::vector<std::string> files;
        for (auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path().filename());
        EXPECT_EQ(files, std::vector<std::string>{SqlitePreferenceStore::kFileName}) << "after save " << i;
        // The file alone, copied while the store stays open, reads back as the last save.
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        auto read = SqlitePreferenceStore::Open(copy, SqlitePreferenceStore::Journal::Rollback);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetInt("counter"), i);
        EXPECT_EQ(read->GetString("record"), RecordFor(i));
    }
}

TEST(SqlitePreferenceStore, JournalIsCheckpointedInTheBackgroundAndStaysBounded) {
    TempDir dir;
    const std::string path = dir / SqlitePreferenceStore::kFileName;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    for (int i = 1; i <= 1500; ++i) {
        store->SetString("record", RecordFor(i));
        store->SetInt("counter", i);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_GT(store->checkpointsCompleted(), 0);
    // Well under the 1500 saves' worth (some 5000 pages): the hard limit keeps it in check.
    EXPECT_LT(std::filesystem::file_size(path + "-wal"), 4200u * 4096u);
    store.reset();
    store = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("counter"), 1500);
    EXPECT_EQ(store->GetString("record"), RecordFor(1500));
}

// Runs SQL on the store's file from outside, as another program could.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The rows of the side table, as "key=type:hex of the value".
std::vector<std::string> KeptAside(const std::string& path) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), hex(value) FROM kept_aside ORDER BY key", -1,
                           &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "=" +
                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)) + ":" +
                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// A value the store cannot hold (bytes, an integer beyond 32 bits) reads as missing; before the
// game can write over it, it is copied as it is into the side table, once.
TEST(SqlitePreferenceStore, ValuesItCannotHoldAreKeptAsideBeforeAnythingIsWrittenOverThem) {
    TempDir dir;
    const std::string path = dir / SqlitePreferenceStore::kFileName;
    {
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        store->SetString("GameSave", "{}");
        store->SetInt("Vibrate", 1);
        ASSERT_TRUE(store->Save());
    }
    RunSql(path,
           "UPDATE prefs SET value = X'7B22676F6C64223A397D00FF' WHERE key = 'GameSave';"
           "INSERT INTO prefs VALUES ('big', 1099511627776)");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Vibrate"), 1);
        if (run == 0) {
            EXPECT_FALSE(store->HasKey("GameSave"));
            EXPECT_FALSE(store->HasKey("big"));
            EXPECT_EQ(store->status().keptAsideKeys, (std::vector<std::string>{"GameSave", "big"}));
            EXPECT_EQ(store->status().keptAsideIn, path + ", table kept_aside");
            EXPECT_TRUE(log.Contains("Preference GameSave holds neither a number nor a text"));
            store->SetString("GameSave", R"({"gold":0})");  // the game starts a fresh record
            store->SetString("big", "replaced");
            ASSERT_TRUE(store->Save());
        } else {
            EXPECT_EQ(store->GetString("GameSave"), R"({"gold":0})");
            EXPECT_EQ(store->GetString("big"), "replaced");
            EXPECT_TRUE(store->status().keptAsideKeys.empty());
        }
        EXPECT_EQ(KeptAside(path), (std::vector<std::string>{"GameSave=blob:7B22676F6C64223A397D00FF",
                                                             "big=integer:31303939353131363237373736"}));
    }
}

// Files may grow by nothing while it is set: as on a full disk, no journal can be made and no save
// can be written. SIGXFSZ is ignored meanwhile, so a refused write fails instead of ending the test.
class NoRoomForWrites {
  public:
    NoRoomForWrites() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForWrites() { End(); }
    void End() {
        if (ended_) return;
        ended_ = true;
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
    bool ended_ = false;
};

// A full disk at start: the journal cannot be made, yet the file is readable. The player's values
// are read, saves fail (reported once) without touching the file, and the first save once there
// is room writes everything that changed.
TEST(SqlitePreferenceStore, AFileThatCannotTakeTheJournalIsReadAndSavedOnceThereIsRoom) {
    TempDir dir;
    const std::string path = dir / SqlitePreferenceStore::kFileName;
    {
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store);
        store->SetString("GameSave", R"({"gold":1200})");
        store->SetString("gone", "soon");
        ASSERT_TRUE(store->Save());
    }
    const std::string before = ReadFile(path);
    LogCapture log;
    NoRoomForWrites full;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("GameSave"), R"({"gold":1200})");
    EXPECT_FALSE(store->writable());
    EXPECT_FALSE(store->status().cannotSaveReason.empty());
    store->SetString("GameSave", R"({"gold":1300})");
    store->DeleteKey("gone");
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(ReadFile(path), before);
    full.End();
    size_t saveErrors = 0;
    for (const LogCapture::Line& l : log.lines())
        saveErrors += l.text.find("could not be saved") != std::string::npos;
    EXPECT_EQ(saveErrors, 1u);

    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(store->writable());
    EXPECT_TRUE(store->status().cannotSaveReason.empty());
    EXPECT_TRUE(log.Contains("saved to " + path + " again"));
    store.reset();
    store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("GameSave"), R"({"gold":1300})");
    EXPECT_FALSE(store->HasKey("gone"));
}

// A save that fails says why (the reason is read before the rollback replaces it), once for a run
// of failures, and the values wait in memory for the next save.
TEST(SqlitePreferenceStore, AFailedSaveLogsItsReasonOnceAndTheNextSaveTriesAgain) {
    TempDir dir;
    const std::string path = dir / SqlitePreferenceStore::kFileName;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store);
    LogCapture log;
    {
        NoRoomForWrites full;
        store->SetString("GameSave", std::string(20000, 'g'));
        EXPECT_FALSE(store->Save());
        store->SetInt("Vibrate", 1);
        EXPECT_FALSE(store->Save());
        EXPECT_FALSE(store->writable());
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(log.Contains("not an error"));
    EXPECT_TRUE(log.Contains("disk I/O error")) << log.lines()[0].text;
    ASSERT_TRUE(store->Save());
    store.reset();
    store = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(store->GetString("GameSave").size(), 20000u);
    EXPECT_EQ(store->GetInt("Vibrate"), 1);
}

TEST(PlayerPrefs, UsesTheInstalledStoreElseOneInMemory) {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("Vibrate", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Vibrate"), 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&PlayerPrefs::store()), nullptr);

    TempDir dir;
    std::shared_ptr<PreferenceStore> real = SqlitePreferenceStore::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(real);
    PlayerPrefs::SetStore(real);
    EXPECT_FALSE(PlayerPrefs::HasKey("Vibrate"));
    PlayerPrefs::SetString("GameSave", "{\"isNew\":true}");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(real->GetString("GameSave"), "{\"isNew\":true}");
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace vantorel
