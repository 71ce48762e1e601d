/*
 * Runs the JSON-lines analytics log and the local attribution service against real files in a
 * temporary folder, then reads those files back as parsed JSON. Events pass from the logging call
 * through a buffer to the file, so a test reads them after Flush or after the writer has been
 * destroyed. The cases cover typed and ordered parameters, rejected names, writers on several
 * threads, a path that cannot be written at first, and an attribution id that outlives the object
 * that made it.
 */
#include "platform/analytics_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "platform/attribution_service.h"
#include "platform/memory_preference_store.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using nlohmann::ordered_json;
using testing::ReadFile;
using testing::TempDir;

// Parsing throws on a malformed line, so a torn or half-written line fails the calling test here.
// ordered_json keeps the keys as they stand in the file, which the check of parameter order relies
// on.
std::vector<ordered_json> Lines(const std::string& path) {
    std::vector<ordered_json> lines;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));
    return lines;
}

TEST(JsonLinesAnalytics, EventsAndPropertiesBecomeOrderedTypedLines) {
    TempDir dir;
    const std::string path = dir / JsonLinesAnalytics::kFileName;
    {
        JsonLinesAnalytics analytics(path);
        analytics.LogEvent("ad_inter_trigger");
        analytics.LogEvent("level_end", {{"play_time", int64_t{12}},
                                         {"mode", std::string("Survival")},
                                         {"weapon", std::string("Axe \xff\xfe")},  // not UTF-8
                                         {"value", 0.25},
                                         {"bad name", int64_t{1}}});
        // This name and the empty property name below are dropped whole, while "bad name" above
        // costs its event just that one parameter. Five calls therefore leave three lines.
        analytics.LogEvent("bad-event");
        analytics.SetUserProperty("days_played", "3");
        analytics.SetUserProperty("", "x");
        ASSERT_TRUE(analytics.Flush());
        std::vector<ordered_json> lines = Lines(path);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["kind"], "event");
        EXPECT_EQ(lines[0]["name"], "ad_inter_trigger");
        EXPECT_FALSE(lines[0].contains("params"));
        const ordered_json& p = lines[1]["params"];
        std::vector<std::string> order;
        for (auto it = p.begin(); it != p.end(); ++it) order.push_back(it.key());
        EXPECT_EQ(order, (std::vector<std::string>{"play_time", "mode", "weapon", "value"}));
        EXPECT_TRUE(p["play_time"].is_number_integer());
        EXPECT_EQ(p["play_time"], 12);
        EXPECT_TRUE(p["value"].is_number_float());
        EXPECT_EQ(p["mode"], "Survival");
        // Only the prefix is compared, because the two invalid bytes cannot survive as they were:
        // Lines could not have parsed the text otherwise.
        EXPECT_EQ(p["weapon"].get<std::string>().rfind("Axe ", 0), 0u);
        EXPECT_EQ(lines[2]["kind"], "user_property");
        EXPECT_EQ(lines[2]["value"], "3");
        EXPECT_EQ(lines[2]["time"].get<std::string>().back(), 'Z');
        analytics.LogEvent("end_session");  // written by the destructor
    }
    EXPECT_EQ(Lines(path).size(), 4u);
}

TEST(JsonLinesAnalytics, LinesFromManyThreadsStayWholeAndInOrderPerThread) {
    TempDir dir;
    const std::string path = dir / JsonLinesAnalytics::kFileName;
    {
        JsonLinesAnalytics analytics(path);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                // Four threads of 500 events give the 2000 lines expected below. The padding makes
                // each line over 200 bytes long, so interleaved writes would be likely to show as
                // broken JSON.
                for (int i = 0; i < 500; ++i)
                    analytics.LogEvent(
                        "tick", {{"thread", int64_t{t}}, {"i", int64_t{i}}, {"pad", std::string(200, 'p')}});
            });
        for (auto& th : threads) th.join();
    }
    std::vector<ordered_json> lines = Lines(path);
    ASSERT_EQ(lines.size(), 2000u);
    int next[4] = {0, 0, 0, 0};
    for (const ordered_json& l : lines) {
        int t = l["params"]["thread"];
        // Threads may mix in any order, but each one's counter must rise by one: after thread 2
        // has logged i = 0 and 1, its next line has to carry 2.
        EXPECT_EQ(l["params"]["i"], next[t]++);
    }
}

TEST(JsonLinesAnalytics, UnwritableFileKeepsTheLinesUntilItCanBeWritten) {
    TempDir dir;
    const std::string path = dir / JsonLinesAnalytics::kFileName;
    std::filesystem::create_directory(path);  // a folder where the file should go
    LogCapture log;
    JsonLinesAnalytics analytics(path);
    analytics.LogEvent("first");
    EXPECT_FALSE(analytics.Flush());
    analytics.LogEvent("second");
    EXPECT_FALSE(analytics.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // reported once, not at every try
    EXPECT_TRUE(log.Contains(path));
    // The folder is still empty, so remove succeeds and the same path becomes free for a file. The
    // next Flush must then open it and write both held lines, oldest first.
    std::filesystem::remove(path);
    ASSERT_TRUE(analytics.Flush());
    std::vector<ordered_json> lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[1]["name"], "second");
}

TEST(LocalAttribution, KeepsItsIdAndWritesEvents) {
    TempDir dir;
    MemoryPreferenceStore store;
    std::string id;
    {
        LocalAttribution attribution(store, dir / LocalAttribution::kFileName);
        id = attribution.attributionId();
        EXPECT_EQ(id.size(), 36u);
        // In the 8-4-4-4-12 text form of a UUID, index 14 is the first digit of the third group,
        // which holds the version; 4 means a random one.
        EXPECT_EQ(id[14], '4');
        attribution.SendEvent("show_inter", {});
        attribution.SendEvent("event_video_reward_clicked", {{"clicked_video", "clicked_video"}});
    }
    // A second object on the same store but another file reports the same id, so the id comes from
    // the store and not from the event file.
    EXPECT_EQ(LocalAttribution(store, dir / "other.jsonl").attributionId(), id);
    std::vector<ordered_json> lines = Lines(dir / LocalAttribution::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "show_inter");
    EXPECT_TRUE(lines[0]["values"].empty());
    EXPECT_EQ(lines[1]["values"]["clicked_video"], "clicked_video");
}

}  // namespace
}  // namespace vantorel
