#include "game/common/player_notices.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/ui/text.h"
#include "game/screens/popup_dialog.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/game/screens/tutorial_fixture.h"

namespace vantorel {
namespace {

using testing::ScreensFixture;

class PlayerNoticesTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterArenaStandIns();
        RegisterStandIn(FormUI::FormTutorial);
    }

    // A returning player's store on the device, then `spoil` applied to it from outside.
    void ReturningPlayer(const std::function<void()>& spoil) {
        Start();
        save().gold = 1200;
        DataLoader::SaveGame();
        Stop();
        spoil();
    }
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Runs until the start-up route has reached the scene it shows and let it settle.
    void RunToFirstScreen() {
        RunUntilFormShown();
        engine().RunFor(2);
    }
    // The dialog names a path with its folder on one line and the file's name on the next.
    static bool Names(const std::string& text, const std::string& path) {
        const size_t slash = path.find_last_of('/');
        return text.find(path.substr(0, slash + 1) + "\n" + path.substr(slash + 1)) != std::string::npos;
    }
    Popup_Dialog* Dialog() {
        Popup_Dialog* d = gui().popup_Dialog.get();
        return d && d->isOpened ? d : nullptr;
    }
};

// Whatever the start-up had to do with the player's save, the first screen the route shows (the
// tutorial for a new player, the lobby for a returning one) says so in the game's dialog, with
// where the old data was kept; once.
TEST_F(PlayerNoticesTest, TheFirstScreenOfTheRunTellsWhatHappenedToTheSave) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* scene;
        std::function<std::string()> said;  // a part of the dialog's text
    };
    const Case cases[] = {
        {"a damaged file moved aside",
         [this] {
             std::filesystem::create_directories(dataDir());
             testing::WriteFile(storeFile(), "not a preference store");
         },
         "FormTutorial", [this] { return platform().store().status().movedAsidePath; }},
        {"a record stored as bytes",
         [this] {
             ReturningPlayer([this] { Sql("UPDATE prefs SET value = X'00FF' WHERE key = 'GameSave'"); });
         },
         "FormTutorial", [this] { return storeFile() + ", table kept_aside"; }},
        {"a record that is not JSON",
         [this] {
             ReturningPlayer(
                 [this] { Sql("UPDATE prefs SET value = '{\"gold\": 12' WHERE key = 'GameSave'"); });
         },
         "FormTutorial", [] { return std::string("\"GameSave_unreadable\""); }},
        {"a record with a mistyped field",
         [this] {
             ReturningPlayer([this] {
                 Sql(R"(UPDATE prefs SET value = '{"isNew": false, "isTutCompleted": true, "gold": "lots"}' )"
                     "WHERE key = 'GameSave'");
             });
         },
         "FormGamePlay_0", [] { return std::string("Part of your saved progress could not be read"); }},
        {"a store that cannot be opened",
         [this] { std::filesystem::create_directories(storeFile() + "/in-the-way"); }, "FormTutorial",
         [] { return std::string("nothing from this session will be kept"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir());
        c.arrange();
        Start([](GameManager& m) { m.isSkipTut = false; });
        RunToFirstScreen();
        EXPECT_EQ(SceneName(), c.scene);
        Popup_Dialog* dialog = Dialog();
        ASSERT_TRUE(dialog);
        const std::string said = c.said();
        ASSERT_FALSE(said.empty());
        const std::string& text = dialog->txt_Content->text;
        EXPECT_TRUE(text.find(said) != std::string::npos || (said[0] == '/' && Names(text, said))) << text;
        dialog->BtnOk();
        engine().RunFor(1);
        EXPECT_FALSE(Dialog()) << "told once";
        gui().ChangeForm(FormUI::FormGamePlay_1);
        engine().RunFor(2);
        EXPECT_EQ(SceneName(), "FormGamePlay_1");
        EXPECT_FALSE(Dialog()) << "not again in the next scene";
        Stop();
    }
}

// A notice that comes during a match (a save that fails then) waits for the match to end: a
// dialog over the fight would cost the player the match.
TEST_F(PlayerNoticesTest, ANoticeDuringAMatchWaitsForItsEnd) {
    Start();
    RunToFirstScreen();
    ASSERT_EQ(SceneName(), "FormGamePlay_0");
    gm().isGameRunning = true;
    PlayerNotices::Post("test", "Title", "Told after the match");
    engine().RunFor(3);
    EXPECT_FALSE(Dialog());
    gm().isGameRunning = false;
    engine().RunFor(0.1);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->txt_Content->text, "Told after the match");
}

class TutorialNoticeTest : public testing::TutorialFixture {};

// A new player's first screen is the tutorial's own scene: the dialog shows over it there.
TEST_F(TutorialNoticeTest, ADamagedSaveIsToldOverTheTutorial) {
    std::filesystem::create_directories(dataDir());
    testing::WriteFile(storeFile(), "not a preference store");
    BootToTutorial();
    engine().RunFor(1);
    Popup_Dialog* dialog = gui().popup_Dialog.get();
    ASSERT_TRUE(dialog && dialog->isOpened);
    const std::string moved = platform().store().status().movedAsidePath;
    ASSERT_FALSE(moved.empty());
    const std::string name = moved.substr(moved.find_last_of('/') + 1);
    EXPECT_NE(dialog->txt_Content->text.find(name), std::string::npos) << dialog->txt_Content->text;
    dialog->BtnOk();
    engine().RunFor(1);
    EXPECT_FALSE(dialog->isOpened);
    EXPECT_EQ(SceneName(), "FormTutorial");
}

// Files may grow by nothing while it is set: as on a full disk, no journal can be made and no
// save written. SIGXFSZ is ignored meanwhile, so a refused write fails instead of ending the test.
class NoRoomForWrites {
  public:
    NoRoomForWrites() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForWrites() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

// A start on a device whose disk takes no writes: the saved progress is read and played, the
// player is told it cannot be saved for now, and the first save once there is room keeps it all.
TEST_F(PlayerNoticesTest, AStartThatCannotSaveReadsTheSaveAndSavesOnceItCan) {
    ReturningPlayer([] {});
    std::unique_ptr<NoRoomForWrites> full;
    beforeServices = [&full] { full = std::make_unique<NoRoomForWrites>(); };
    Start();
    RunToFirstScreen();
    EXPECT_EQ(SceneName(), "FormGamePlay_0");
    EXPECT_EQ(save().gold, 1200);
    EXPECT_FALSE(save().isNew);
    Popup_Dialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_NE(dialog->txt_Content->text.find("Your progress cannot be saved"), std::string::npos);
    EXPECT_TRUE(Names(dialog->txt_Content->text, storeFile())) << dialog->txt_Content->text;
    save().gold = 1500;
    EXPECT_FALSE(DataLoader::SaveGame());

    full.reset();
    EXPECT_TRUE(DataLoader::SaveGame());
    Stop();
    beforeServices = nullptr;
    EXPECT_EQ(Stored().gold, 1500);
}

}  // namespace
}  // namespace vantorel
