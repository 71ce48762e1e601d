#include "game/match/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "tests/game/services/boot_fixture.h"

namespace vantorel {
namespace {

using testing::BootFixture;
using ::testing::ElementsAre;
using testing::ShippedCatalogue;

class GameManagerTest : public BootFixture {};

TEST_F(GameManagerTest, FirstStartUpMakesTheRecordAndReportsNoEndOfRun) {
    Start();
    EXPECT_FALSE(save().isNew);   // cleared in memory ...
    EXPECT_TRUE(Stored().isNew);  // ... and written by the next save, not by the start-up
    EXPECT_EQ(gm().timeOffer, 0);
    EXPECT_EQ(save().gold, 0);
    EXPECT_EQ(save().sessionCount, 0);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"start_session"});
    EXPECT_EQ(Application::targetFrameRate(), gm().frameRate);
    EXPECT_EQ(gm().listWeapon.data(), gm().catalogue.listWeapon.data());  // the catalogue, not a copy

    Stop();  // quitting saves
    EXPECT_FALSE(Stored().isNew);
}

TEST_F(GameManagerTest, CheatGoldFillsOnlyANewRecord) {
    Start([](GameManager& m) { m.isCheatGold = true; });
    EXPECT_EQ(save().gold, 99999);
    gm().ChangeGold(-99, "Buy_Weapon", false);
    Start([](GameManager& m) { m.isCheatGold = true; });
    EXPECT_EQ(save().gold, 99900);
}

TEST_F(GameManagerTest, SecondStartUpReportsThePreviousRunAndCountsTheSession) {
    Start();
    save().playTime = 4;
    save().playTime_Session = 3;
    save().gold = 120;
    DataLoader::SaveGame();
    Stop();

    Start();
    EXPECT_EQ(save().sessionCount, 1);
    EXPECT_EQ(save().daysPlayed, 1);  // the same day
    EXPECT_EQ(save().playTime_Session, 0);
    EXPECT_EQ(gm().timeOffer, 100);  // the skin offer (above 120) can open after 20 more seconds
    auto ends = EventsNamed("end_session");
    ASSERT_EQ(ends.size(), 1u);
    const std::string weapon = ShippedCatalogue().listWeapon[0].nameWeapon;
    EXPECT_EQ(ends[0]["params"], (nlohmann::ordered_json{{"play_time", 4},
                                                         {"material", 3},
                                                         {"weapon", weapon},
                                                         {"skin", 1},
                                                         {"rank_user", 0},
                                                         {"gold", 120},
                                                         {"play_time_session", 3}}));
    // The end of the previous run is reported after this run's start.
    EXPECT_THAT(EventNames(), ElementsAre("start_session", "start_session", "end_session"));
}

TEST_F(GameManagerTest, AStartUpAcrossNewYearCountsANewDay) {
    SetNow({2024, 12, 31, 23, 59, 50});
    Start();
    Stop();
    SetNow({2025, 1, 1, 0, 0, 10});
    Start();
    EXPECT_EQ(save().daysPlayed, 2);
    EXPECT_EQ(save().time, "01/01/2025 00:00:10");
    Stop();
    SetNow({2025, 1, 1, 18, 0, 0});
    Start();
    EXPECT_EQ(save().daysPlayed, 2);
    EXPECT_EQ(save().sessionCount, 2);
}

TEST_F(GameManagerTest, QuitWritesTheQuitTimeAndSaves) {
    Start();
    SetNow({2024, 6, 11, 10, 42, 7});
    save().amountVideo = 5;  // not saved yet
    Stop();
    GameSave stored = Stored();
    EXPECT_EQ(stored.timeQuit, "11/06/2024 10:42:07");
    EXPECT_EQ(stored.amountVideo, 5);
}

TEST_F(GameManagerTest, GoldChangesAreSavedAndReportedOnce) {
    Start();
    gm().ChangeGold(100, "EndGame_Survival", true);
    EXPECT_EQ(Stored().gold, 100);

    // A purchase of cost 30.
    gm().ChangeGold(-30, "Buy_Weapon", true);
    EXPECT_EQ(save().gold, 70);
    EXPECT_EQ(Stored().gold, 70);

    // Nothing at all for 0: no change, no report, no save (the unsaved name stays unsaved).
    save().user_name = "Unsaved";
    gm().ChangeGold(0, "Buy_Weapon", true);
    EXPECT_EQ(Stored().user_name, "You");

    // Without analytics: saved, not reported.
    gm().ChangeGold(5, "Revive_Survival", false);
    EXPECT_EQ(Stored().gold, 75);

    auto earned = EventsNamed("eco_gold_earned");
    auto spent = EventsNamed("eco_gold_spent");
    ASSERT_EQ(earned.size(), 1u);
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(earned[0]["params"], (nlohmann::ordered_json{{"amount", 100}, {"source", "EndGame_Survival"}}));
    EXPECT_EQ(spent[0]["params"], (nlohmann::ordered_json{{"amount", 30}, {"spent_for", "Buy_Weapon"}}));
}

TEST_F(GameManagerTest, KeepsTheThreeNewestScreenshotsInCallOrder) {
    Start();
    std::vector<std::shared_ptr<Texture>> shots;
    for (int i = 0; i < 4; ++i) {
        shots.push_back(std::make_shared<Texture>(2 + i, 2));
        gm().AddTextureOnList(shots.back());
    }
    EXPECT_THAT(gm().ds, ElementsAre(shots[1], shots[2], shots[3]));
}

TEST_F(GameManagerTest, TestSwitchesMoveTheRecordAtStartUp) {
    struct Case {
        int boss;
        int maxDay;
        int expectedDay;  // -1: unchanged
    };
    for (const Case& c :
         {Case{0, 5, 4}, Case{2, 5, 14}, Case{72, 5, 364}, Case{73, 5, -1}, Case{-1, 5, -1}}) {
        SCOPED_TRACE(c.boss);
        Start([&](GameManager& m) {
            m.idZombieCity_Boss = c.boss;
            m.MAX_DAY = c.maxDay;
            m.isSkipTut = true;
            m.idSurvival_Map = 2;
        });
        EXPECT_EQ(save().zombie_level, c.expectedDay < 0 ? 0 : c.expectedDay);
        EXPECT_EQ(save().zombie_level_old, c.expectedDay < 0 ? 0 : c.expectedDay);
        EXPECT_TRUE(save().isTutCompleted);
        EXPECT_EQ(save().timeCompletedTutorial, DateTime::Now().ToText());  // the countdown starts
        EXPECT_EQ((*save().gameMode)[1].idMap, 2);
        Stop();
        std::filesystem::remove_all(dataDir());  // the next case is a new install
        std::filesystem::create_directories(dataDir());
    }
}

TEST_F(GameManagerTest, FirstSetSkinEndsTheSinglePieces) {
    const Catalogue& shipped = ShippedCatalogue();
    int firstSet = -1;
    for (size_t i = 0; i < shipped.listCharSkin.size() && firstSet < 0; ++i)
        if (shipped.listCharSkin[i].type == CharSkin_Type::Set) firstSet = static_cast<int>(i);
    ASSERT_GT(firstSet, 0);
    Start();
    EXPECT_EQ(gm().idMaxCharSkin_NoSet, firstSet);
    Stop();

    Catalogue noSets = shipped;
    for (Data_CharSkin& skin : noSets.listCharSkin)
        if (skin.type == CharSkin_Type::Set) skin.type = CharSkin_Type::Hat;
    Start({}, noSets);
    EXPECT_EQ(gm().idMaxCharSkin_NoSet, 27);
}

// The one-second clock counts real time and runs on through a pause; the skin offer's clock
// counts game time and stands still.
TEST_F(GameManagerTest, TheSecondClockRunsThroughAPauseWhileTheOfferClockStandsStill) {
    Start();
    engine().RunFor(2.5);
    EXPECT_EQ(save().secondsPlayed, 2);
    EXPECT_NEAR(gm().timeOffer, 2.5, 0.05);

    GUIManager::isPause = true;  // the screen manager turns it into the time scale
    engine().RunFor(10);
    EXPECT_EQ(save().secondsPlayed, 12);
    EXPECT_EQ(save().timeOffer, 12);
    EXPECT_EQ(gm().timeAOA, 42);
    EXPECT_EQ(gm().timeEarning_Playing, 12);
    EXPECT_NEAR(gm().timeOffer, 2.5, 0.05);

    GUIManager::isPause = false;
    engine().RunFor(1);
    EXPECT_NEAR(gm().timeOffer, 3.5, 0.05);

    // Over a long run the count keeps up with the clock.
    engine().RunFor(120);
    EXPECT_EQ(save().secondsPlayed, 133);
}

TEST_F(GameManagerTest, TheBannerIsAskedForOnlyWhenAScreenManagerExists) {
    // A start-up scene whose screen manager never wakes.
    Start([](GameManager&) { SceneManager::GetActiveScene()->Find("GUIManager")->SetActive(false); });
    engine().RunFor(1);
    EXPECT_FALSE(gm().isShowBanner);
    EXPECT_FALSE(AdsManager::Ins->isBannerShowing);
    ASSERT_TRUE(ads().banner());
    EXPECT_FALSE(ads().banner()->visible);

    // The screen manager of the start-up scene exists before the game manager starts up.
    LogCapture log;
    Start();
    EXPECT_TRUE(gm().isShowBanner);
    EXPECT_TRUE(log.Contains("Hiển thị Banner"));
    // Asked for before the ad network is up: it shows once the network has made it.
    engine().RunFor(1);
    ASSERT_TRUE(ads().banner());
    EXPECT_TRUE(ads().banner()->visible);
    EXPECT_TRUE(ads().banner()->loaded);
}

TEST_F(GameManagerTest, ASecondCopyDestroysItselfAndTheServicesSurviveSceneLoads) {
    Start();
    GameManager* first = GameManager::instance;
    AdsManager* ads = AdsManager::Ins;
    AnalyticsManager* analytics = AnalyticsManager::me;
    SceneManager::RegisterScene("Elsewhere", [](Scene& s) { s.CreateGameObject("Nothing"); });
    SceneManager::RegisterScene(kFormMainMenuScene,
                                [](Scene& s) { BuildFormMainMenuScene(s, ShippedCatalogue()); });
    for (const char* scene : {"Elsewhere", kFormMainMenuScene}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadSceneAsync(scene);
        engine().RunFrames(3);
        EXPECT_EQ(GameManager::instance, first);
        EXPECT_EQ(AdsManager::Ins, ads);
        EXPECT_EQ(AnalyticsManager::me, analytics);
        EXPECT_EQ(SceneManager::GetActiveScene()->Find("GameManager"), nullptr);  // the copy went
    }
    EXPECT_NE(SceneManager::GetActiveScene()->Find("FormMainMenu"), nullptr);
    EXPECT_EQ(save().sessionCount, 0);  // loaded once
    EXPECT_EQ(EventsNamed("start_session").size(), 1u);
}

}  // namespace
}  // namespace vantorel
