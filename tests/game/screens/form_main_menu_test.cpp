#include "game/screens/form_main_menu.h"

#include <gtest/gtest.h>

#include "engine/ui/tween_alpha.h"
#include "tests/game/screens/screens_fixture.h"

namespace vantorel {
namespace {

using testing::ScreensFixture;

class FormMainMenuTest : public ScreensFixture {};

// With the tutorial done, the start-up form opens the lobby of the Survival zone: the scene of
// that map's form.
TEST_F(FormMainMenuTest, AFinishedTutorialLeadsToTheSurvivalMapsScene) {
    RegisterArenaStandIns();
    RegisterStandIn(FormUI::FormTutorial);
    struct Case {
        int survivalMap;
        const char* scene;
    };
    for (const Case& c : {Case{0, "FormGamePlay_0"}, Case{1, "FormGamePlay_1"}, Case{5, "FormGamePlay_2"}}) {
        SCOPED_TRACE(c.survivalMap);
        Start([&](GameManager& m) { m.idSurvival_Map = c.survivalMap; });
        EXPECT_TRUE(save().isTutCompleted);
        RunUntilFormShown();
        // The overlay fades in over the splash before the load; the load starts at once.
        EXPECT_TRUE(gui().twn_FakeLoading->gameObject()->activeSelf());
        EXPECT_EQ(gui().twn_FakeLoading->direction(), -1);
        EXPECT_TRUE(gui().async);
        engine().RunFor(0.1);
        EXPECT_EQ(SceneName(), c.scene);
        EXPECT_EQ(save().idMode, 1);
        // The new scene shows its form at once and fades its own overlay out.
        EXPECT_TRUE(form().isOpened);
        EXPECT_TRUE(gui().twn_FakeLoading->gameObject()->activeSelf());
        EXPECT_EQ(gui().twn_FakeLoading->direction(), 1);
        engine().RunFor(0.5);
        EXPECT_FALSE(gui().twn_FakeLoading->gameObject()->activeSelf());
        Stop();
    }
}

TEST_F(FormMainMenuTest, ATutorialLeftWithoutAResultCountsAsSurvival) {
    RegisterArenaStandIns();
    Start();
    save().idMode = -1;
    DataLoader::SaveGame();
    Stop();

    Start();
    RunUntilFormShown();
    EXPECT_EQ(save().idMode, 1);
    EXPECT_EQ(Stored().idMode, 1);
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormGamePlay_0");
}

TEST_F(FormMainMenuTest, ANewPlayerGoesToTheTutorialBehindASlowFade) {
    RegisterArenaStandIns();
    RegisterStandIn(FormUI::FormTutorial);
    tutorialDone = false;
    Start();
    RunUntilFormShown();
    EXPECT_EQ(save().idMode, -1);
    EXPECT_EQ(Stored().idMode, -1);
    EXPECT_FLOAT_EQ(gui().twn_FakeLoading->duration, FormMainMenu::kTutorialFadeSeconds);
    EXPECT_EQ(gui().twn_FakeLoading->direction(), 1);  // the splash goes on fading out
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormTutorial");
    EXPECT_EQ(GUIManager::formLast, FormUI::FormMainMenu);

    // Leaving the tutorial: the overlay fades in, input is blocked 1 s, the load 0.3 s later.
    engine().RunFor(1.1);
    gui().ChangeForm(FormUI::FormGamePlay_0);
    EXPECT_EQ(gui().twn_FakeLoading->direction(), -1);
    EXPECT_FLOAT_EQ(gui().timeBlock, 1.0f);
    engine().RunFor(0.25);
    EXPECT_EQ(SceneName(), "FormTutorial");
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormGamePlay_0");
}

// The tutorial scene opened before the game has booted (a tester's --scene FormTutorial) asks the
// start-up to come back to it: once, whatever the save says.
TEST_F(FormMainMenuTest, ATutorialAskedForAgainIsOpenedOnceEvenWhenFinished) {
    RegisterArenaStandIns();
    RegisterStandIn(FormUI::FormTutorial);
    FormMainMenu::replayTutorial = true;
    Start();
    RunUntilFormShown();
    EXPECT_TRUE(save().isTutCompleted);
    EXPECT_FALSE(FormMainMenu::replayTutorial);
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormTutorial");
    Stop();
    Start();
    RunUntilFormShown();
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormGamePlay_0");
}

// Every map names the scene it is played in; one that is not there is reported at start, and
// routing to it leaves the player on the splash rather than on a dead switch.
TEST_F(FormMainMenuTest, MapsWithoutASceneAreReportedAtStart) {
    RegisterStandIn(FormUI::FormGamePlay_1);
    LogCapture log;
    Start();
    engine().RunFrame();
    // Maps 0, 2, 3 and 5; and, as the gate opens at once without a configuration server, the
    // failed switch to map 0's scene.
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    EXPECT_TRUE(log.Contains("Map 0 is played in the scene \"FormGamePlay_0\", which does not exist"));
    EXPECT_FALSE(log.Contains("Map 1 "));
    EXPECT_EQ(FormMainMenu::ReportMapsWithoutScene(gm().listMap), 4);

    RunUntilFormShown();
    EXPECT_TRUE(gui().formMainMenu);  // still the start-up scene
    EXPECT_FALSE(gui().isChangeForm);
    EXPECT_EQ(log.Count(LogLevel::Error), 9u);  // and the second count
}

}  // namespace
}  // namespace vantorel
