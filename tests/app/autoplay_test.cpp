// Whole headless runs of the built game: the autopilot plays a new player's tutorial and Survival
// matches with their results and lobbies, and a run is a pure function of its seed and its input.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "game/data/data_loader.h"
#include "game/data/game_save_json.h"
#include "platform/sqlite_preference_store.h"
#include "tests/app/game_process.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

struct PlayedRun : testing::GameRun {
    std::string matchLine;  // "match 1 seed …: placing …"
    std::string state;      // the summary's state hash
};

PlayedRun Play(const std::string& arguments) {
    PlayedRun run;
    static_cast<testing::GameRun&>(run) = testing::RunGame(arguments);
    std::smatch m;
    if (std::regex_search(run.out, m, std::regex("match 1 seed [0-9]+: [^\n]*"))) run.matchLine = m.str();
    if (std::regex_search(run.out, m, std::regex("state ([0-9a-f]{16})"))) run.state = m[1].str();
    return run;
}

// The events of the analytics file, in order.
std::vector<nlohmann::json> AnalyticsEvents(const testing::TempDir& dir) {
    std::vector<nlohmann::json> events;
    std::ifstream file(dir / "analytics.jsonl");
    for (std::string text; std::getline(file, text);) {
        nlohmann::json e = nlohmann::json::parse(text, nullptr, false);
        EXPECT_FALSE(e.is_discarded()) << text;
        if (!e.is_discarded() && e.value("kind", "") == "event") events.push_back(e);
    }
    return events;
}

// A data folder whose analytics are written although the game is a debug build.
void SendAnalytics(const testing::TempDir& dir) {
    std::ofstream settings(dir / "settings.json");
    settings << R"({"analytics": {"sendInDebugBuilds": true}})";
}

// Seed 7 plays the tutorial and a short first match, which keeps these runs quick.
const char* const kShortRun = "--headless --autoplay --matches 1 --seed 7";

TEST(Autoplay, ASeedPlaysTheSameMatchEveryTime) {
    testing::TempDir dir;
    PlayedRun first = Play(std::string(kShortRun) + " --data-dir " + dir.path() + "/a");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ASSERT_FALSE(first.matchLine.empty()) << first.out;
    EXPECT_NE(first.out.find("summary: 1 of 1 matches"), std::string::npos) << first.out;
    ASSERT_EQ(first.state.size(), 16u) << first.out;

    PlayedRun again = Play(std::string(kShortRun) + " --data-dir " + dir.path() + "/b");
    ASSERT_EQ(again.exitCode, 0) << again.out;
    EXPECT_EQ(again.matchLine, first.matchLine);
    EXPECT_EQ(again.state, first.state);

    // The fingerprint does tell runs apart.
    PlayedRun other = Play("--headless --autoplay --matches 1 --seed 4 --data-dir " + dir.path() + "/c");
    ASSERT_EQ(other.exitCode, 0) << other.out;
    EXPECT_NE(other.state, first.state);
}

TEST(Autoplay, ARecordedRunReplaysToTheSameEnd) {
    testing::TempDir dir;
    const std::string recording = dir.path() + "/run.txt";
    PlayedRun recorded =
        Play(std::string(kShortRun) + " --data-dir " + dir.path() + "/a --record " + recording);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    EXPECT_NE(recorded.out.find("recorded: " + recording), std::string::npos) << recorded.out;

    PlayedRun replayed = Play("--replay " + recording + " --data-dir " + dir.path() + "/b");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
    ASSERT_FALSE(replayed.matchLine.empty()) << replayed.out;
    EXPECT_EQ(replayed.matchLine, recorded.matchLine);
    EXPECT_EQ(replayed.state, recorded.state);
}

// A new player: the pilot plays the tutorial through the pointer, then the first Survival match,
// which starts at once and bigger; the save keeps the tutorial done, with the moment it was, and
// the analytics tell the tutorial's start before the first Survival one.
TEST(Autoplay, AFreshFolderPlaysTheTutorialThenTheFirstMatchStartedBigger) {
    testing::TempDir dir;
    SendAnalytics(dir);
    PlayedRun run = Play(std::string(kShortRun) + " --data-dir " + dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const size_t tutorial = run.out.find("tutorial seed 7: ");
    ASSERT_NE(tutorial, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("completed", tutorial), std::string::npos) << run.out;
    EXPECT_GT(run.out.find("match 1 seed 7: "), tutorial) << run.out;
    EXPECT_NE(run.matchLine.find(", started bigger"), std::string::npos) << run.out;

    auto store = SqlitePreferenceStore::Open(dir.path() + "/" + SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(store);
    const auto read = GameSaveJson::Read(store->GetString(DataLoader::kSaveKey));
    ASSERT_EQ(read.kind, GameSaveJson::ReadResult::Kind::Record);
    EXPECT_TRUE(read.record.isTutCompleted);
    EXPECT_EQ(read.record.timeCompletedTutorial.size(), std::string("dd/MM/yyyy HH:mm:ss").size())
        << read.record.timeCompletedTutorial;
    EXPECT_EQ(read.record.idMode, 1);

    std::vector<std::string> starts;
    for (const nlohmann::json& e : AnalyticsEvents(dir))
        if (e["name"] == "level_start") starts.push_back(e["params"]["mode"]);
    EXPECT_EQ(starts, (std::vector<std::string>{"Tut", "Survival"}));
}

// Two matches round the whole loop, as the analytics file tells it: the session, the tutorial,
// each match's start and end with its placing, the first match's gold paid in the next lobby, the
// check point after the second match.
TEST(Autoplay, TwoMatchesGoRoundTheWholeLoopAndTheAnalyticsTellIt) {
    testing::TempDir dir;
    SendAnalytics(dir);
    PlayedRun run = Play("--headless --autoplay --matches 2 --seed 4 --data-dir " + dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("summary: 2 of 2 matches"), std::string::npos) << run.out;
    std::vector<int> placings;
    const std::regex line(
        "match [12] seed 4: placing ([0-9]+)/([0-9]+), kills [0-9]+, score [0-9]+, gold ([0-9]+)");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it) {
        placings.push_back(std::stoi((*it)[1].str()));
        EXPECT_GE(placings.back(), 1);
        EXPECT_LE(placings.back(), std::stoi((*it)[2].str()));
    }
    ASSERT_EQ(placings.size(), 2u) << run.out;

    const std::vector<nlohmann::json> events = AnalyticsEvents(dir);
    // The events that tell the loop, in this order, with others between them: the tutorial first
    // (its gold paid as the first match begins), then the two matches.
    const std::vector<std::string> story = {"start_session",     "level_start",       "level_end",
                                            "eco_gold_earned",   "level_start",       "level_end",
                                            "play_survival_end", "eco_gold_earned",   "level_start",
                                            "level_end",         "play_survival_end", "check_point_02"};
    const std::vector<std::string> modes = {"Tut", "Survival", "Survival"};
    size_t next = 0;
    int starts = 0, ends = 0;
    for (const nlohmann::json& e : events) {
        if (next >= story.size() || e["name"] != story[next]) continue;
        if (story[next] == "level_start") {
            EXPECT_EQ(e["params"]["mode"], modes[static_cast<size_t>(starts++)]);
        }
        if (story[next] == "level_end" && e["params"]["mode"] != "Tut") {
            EXPECT_EQ(e["params"]["top"].get<int>() + 1, placings[static_cast<size_t>(ends++)]);
        }
        ++next;
    }
    EXPECT_EQ(next, story.size()) << "the analytics stop after \"" << (next ? story[next - 1] : "") << "\"";
}

}  // namespace
}  // namespace vantorel
