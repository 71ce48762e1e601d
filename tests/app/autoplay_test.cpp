// Whole headless runs of the built game: the autopilot plays from boot through the lobby, a
// Survival match and its results, and a run is a pure function of its seed and its input.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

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

// Seed 4 plays a short first match (the pilot falls within seconds), which keeps these runs quick.
const char* const kShortRun = "--headless --autoplay --matches 1 --seed 4";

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
    PlayedRun other = Play("--headless --autoplay --matches 1 --seed 7 --data-dir " + dir.path() + "/c");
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

// Two matches round the whole loop, as the analytics file tells it: the session, each match's
// start and end with its placing, the first match's gold paid in the next lobby, the check point
// after the second match.
TEST(Autoplay, TwoMatchesGoRoundTheWholeLoopAndTheAnalyticsTellIt) {
    testing::TempDir dir;
    {
        std::ofstream settings(dir / "settings.json");
        settings << R"({"analytics": {"sendInDebugBuilds": true}})";
    }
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

    std::vector<nlohmann::json> events;
    std::ifstream file(dir / "analytics.jsonl");
    for (std::string text; std::getline(file, text);) {
        nlohmann::json e = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(e.is_discarded()) << text;
        if (e.value("kind", "") == "event") events.push_back(e);
    }
    // The events that tell the loop, in this order, with others between them.
    const std::vector<std::string> story = {"start_session",     "level_start",       "level_end",
                                            "play_survival_end", "eco_gold_earned",   "level_start",
                                            "level_end",         "play_survival_end", "check_point_01"};
    size_t next = 0;
    int ends = 0;
    for (const nlohmann::json& e : events) {
        if (next >= story.size() || e["name"] != story[next]) continue;
        if (story[next] == "level_start") {
            EXPECT_EQ(e["params"]["mode"], "Survival");
        }
        if (story[next] == "level_end") {
            EXPECT_EQ(e["params"]["top"].get<int>() + 1, placings[static_cast<size_t>(ends++)]);
        }
        ++next;
    }
    EXPECT_EQ(next, story.size()) << "the analytics stop after \"" << (next ? story[next - 1] : "") << "\"";
}

}  // namespace
}  // namespace vantorel
