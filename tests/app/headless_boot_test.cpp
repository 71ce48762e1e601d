// The built game, run as a player's machine would run it: headless, on a data folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/data/data_loader.h"
#include "game/data/game_save_json.h"
#include "platform/sqlite_preference_store.h"
#include "tests/app/game_process.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::GameRun;
using testing::RunGame;

// Reads the save straight from the SQLite file, so it belongs after RunGame has returned and the
// game process has ended. The checks are EXPECT, since ASSERT can't be used in a function that
// returns a value.
GameSave StoredSave(const std::string& dataDir) {
    auto store = SqlitePreferenceStore::Open(dataDir + "/" + SqlitePreferenceStore::kFileName);
    EXPECT_TRUE(store);
    auto read = GameSaveJson::Read(store ? store->GetString(DataLoader::kSaveKey) : "");
    EXPECT_EQ(read.kind, GameSaveJson::ReadResult::Kind::Record);
    return read.record;
}

// Both runs share one data folder, so the second continues from the first one's save. At 1/60 s a
// frame, 200 frames are 3.33 s, printed as 3; after the second run the total is printed as 6.
TEST(HeadlessBoot, TheSecondRunCountsTheSession) {
    testing::TempDir dir;
    const std::string args = "--headless --frames 200 --data-dir " + dir.path();
    GameRun first = RunGame(args);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("headless: 200 frames"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("save: sessionCount 0, daysPlayed 1, secondsPlayed 3"), std::string::npos)
        << first.out;
    GameSave afterFirst = StoredSave(dir.path());
    EXPECT_FALSE(afterFirst.isNew);  // the first start-up has finished and the quit saved it
    EXPECT_EQ(afterFirst.sessionCount, 0);

    GameRun second = RunGame(args);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_NE(second.out.find("save: sessionCount 1, daysPlayed 1, secondsPlayed 6"), std::string::npos)
        << second.out;
    GameSave afterSecond = StoredSave(dir.path());
    EXPECT_EQ(afterSecond.sessionCount, 1);
    // The same id and install time show that the second run loaded the first one's save instead of
    // starting a new one.
    EXPECT_EQ(afterSecond.user_id, afterFirst.user_id);
    EXPECT_EQ(afterSecond.timeInstall, afterFirst.timeInstall);
}

// --audio-out writes what the mixer played, on virtual time, without any sound device: the
// autopilot's match is heard in it (the lobby's clicks, the throws); a file that cannot be made is
// a clear error.
TEST(HeadlessBoot, TheAudioOutFileHoldsWhatTheMixerPlayed) {
    testing::TempDir dir;
    const std::string wav = dir.path() + "/played.wav";
    GameRun run = RunGame("--headless --autoplay --matches 1 --seed 3 --data-dir " + dir.path() +
                          "/data --audio-out " + wav);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::shared_ptr<AudioClip> played = AudioClip::LoadWav(wav);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->channels(), 2);
    EXPECT_GT(played->length(), 10.0f);
    float peak = 0;
    for (float s : played->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);

    GameRun bad = RunGame("--headless --frames 10 --data-dir " + dir.path() + "/data --audio-out " +
                          dir.path() + "/no/such/folder/x.wav");
    EXPECT_EQ(bad.exitCode, 10);
}

TEST(HeadlessBoot, DemoScenesStillOpenByName) {
    testing::TempDir dir;
    GameRun run = RunGame("--headless --scene Demo --frames 30 --data-dir " + dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("save:"), std::string::npos) << run.out;  // the game did not boot
    // An unknown scene ends the process with exit code 2, which also differs from the -1 RunGame
    // gives when the process could not be run.
    EXPECT_EQ(RunGame("--headless --scene NoSuchScene --frames 1 --data-dir " + dir.path()).exitCode, 2);
}

}  // namespace
}  // namespace vantorel
