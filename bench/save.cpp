// A save of the game's record: a 5 KB text set and written in one transaction. Budget: 100 µs
// median. Each iteration changes the record so every save really writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_preference_store.h"

namespace {

using vantorel::SqlitePreferenceStore;

// The store lives in $VANTOREL_BENCH_DIR (or $TMPDIR, or /tmp): pick a folder on the disk type the
// figure should be for.
std::string MakeDir() {
    const char* base = std::getenv("VANTOREL_BENCH_DIR");
    if (!base || !*base) base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vantorel-bench-XXXXXX";
    char* made = mkdtemp(tmpl.data());
    return made ? made : "";
}

void SaveRecord(benchmark::State& state) {
    const std::string dir = MakeDir();
    auto store = SqlitePreferenceStore::Open(dir + "/" + SqlitePreferenceStore::kFileName);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // The other preferences a player's store holds.
    store->SetInt("Vibrate", 1);
    store->SetString("save_day_z", "11");
    store->SetString("RemoteConfigCache", std::string(300, 'r'));
    std::string record(static_cast<size_t>(state.range(0)), 'x');
    store->SetString("GameSave", record);
    store->Save();

    // Saves back to back (0), or with this many microseconds between them, as frames would put.
    const auto pause = std::chrono::microseconds(state.range(1));
    std::vector<double> micros;
    uint64_t n = 0;
    for (auto _ : state) {
        if (pause.count()) std::this_thread::sleep_for(pause);
        record[n % record.size()] = static_cast<char>('a' + n % 26);
        ++n;
        auto start = std::chrono::steady_clock::now();
        store->SetString("GameSave", record);
        bool ok = store->Save();
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("save failed");
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
    }
    // The journal stays bounded only if the background checkpoints keep up.
    std::error_code ec;
    state.counters["wal_kb"] =
        static_cast<double>(std::filesystem::file_size(store->path() + "-wal", ec)) / 1024;
    state.counters["checkpoints"] = store->checkpointsCompleted();
    store.reset();
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

// Back to back: the worst case for the journal, which the background checkpoints cannot keep up with.
BENCHMARK(SaveRecord)
    ->Args({5 * 1024, 0})
    ->ArgNames({"bytes", "pause_us"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);
// Two milliseconds apart, closer to the game: the caches have cooled between saves.
BENCHMARK(SaveRecord)
    ->Args({5 * 1024, 2000})
    ->ArgNames({"bytes", "pause_us"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
