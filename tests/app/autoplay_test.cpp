// Whole headless runs of the built game: the autopilot plays from boot through the lobby, a
// Survival match and its results, and a run is a pure function of its seed and its input.
#include <gtest/gtest.h>

#include <regex>
#include <string>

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

TEST(Autoplay, SeveralMatchesGoRoundTheWholeLoopAndPayTheirGold) {
    testing::TempDir dir;
    PlayedRun run = Play("--headless --autoplay --matches 2 --seed 4 --data-dir " + dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m,
                                  std::regex("match 2 seed 4: placing ([0-9]+)/([0-9]+), kills "
                                             "([0-9]+), score [0-9]+, gold ([0-9]+)")))
        << run.out;
    EXPECT_GE(std::stoi(m[1].str()), 1);
    EXPECT_LE(std::stoi(m[1].str()), std::stoi(m[2].str()));
    EXPECT_NE(run.out.find("summary: 2 of 2 matches"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vantorel
