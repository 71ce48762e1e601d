// A new player's tutorial in the real tutorial scene, reached from the start-up scene: the course's
// stage triggers and gates, the finish, the standing opponents of its driver, the completion and
// the way on into the first Survival match, which starts at once and bigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_position.h"
#include "game/combat/card_particle.h"
#include "game/combat/damage_entity.h"
#include "game/presentation/indicator.h"
#include "game/screens/popup_end_game.h"
#include "game/screens/touch_to_resume.h"
#include "game/screens/tutorial.h"
#include "tests/game/screens/tutorial_fixture.h"

namespace vantorel {
namespace {

using testing::TutorialFixture;

class TutorialSceneTest : public TutorialFixture {
  protected:
    // Holds the finger down and drags it up the screen (north, along the course) for `seconds`.
    void RunNorth(double seconds) {
        const Vector2 at(270, 430);
        Input::state().PushPointerDown(at);
        engine().RunFrame();
        const double end = Now() + seconds;
        while (Now() < end) {
            Input::state().PushPointerMove(at + Vector2(0, 80));
            engine().RunFrame();
        }
        Input::state().PushPointerUp(at + Vector2(0, 80));
        engine().RunFrame();
    }
    float PlayerZ() { return player().transform()->position().z; }
    bool TagShown(size_t slot) {
        const Indicator* tag = gui().listAllChar[slot]->indicator;
        return tag && tag->gameObject()->activeSelf();
    }
    std::vector<std::string> LevelStarts() {
        std::vector<std::string> modes;
        for (const auto& e : EventsNamed("level_start")) modes.push_back(e["params"]["mode"]);
        return modes;
    }
};

// From a fresh install the start-up leads into the tutorial; its form starts the match with the
// player dressed from the save and every opponent dressed from the scene (its colour, a hit
// effect, weapon 0 in one of its skins, a single-piece skin), their tags waiting for the first
// stage; the steering hint shows; the first stage alone is open.
TEST_F(TutorialSceneTest, ANewPlayerStartsTheCourseFromTheStartUp) {
    BootToTutorial();
    EXPECT_EQ(save().idMode, -1);
    EXPECT_EQ(Stored().idMode, -1);
    EXPECT_FALSE(save().isTutCompleted);
    EXPECT_TRUE(gm().isGameRunning);
    EXPECT_TRUE(player().isCanMove);
    EXPECT_EQ(player().namePlayer, save().user_name);
    EXPECT_EQ(player().idGun, save().idWeapon);
    EXPECT_TRUE(TagShown(0));
    ASSERT_EQ(Bots(), 5u);
    const int colours[] = {0, 5, 7, 1, 4};  // the course's
    for (size_t i = 1; i <= Bots(); ++i) {
        SCOPED_TRACE(i);
        Leader& bot = Bot(i);
        EXPECT_TRUE(bot.gameObject()->activeSelf());
        EXPECT_EQ(bot.idChar, static_cast<int>(i));
        EXPECT_EQ(bot.idMaterial, colours[i - 1]);
        EXPECT_EQ(bot.color, gm().listColors[static_cast<size_t>(colours[i - 1])]);
        EXPECT_EQ(bot.idGun, 0);
        EXPECT_LT(bot.idSkin, static_cast<int>(gm().listWeapon[0].listSkin.size()));
        EXPECT_LT(bot.idCharSkin, gm().idMaxCharSkin_NoSet);
        ASSERT_TRUE(bot.effect_GetHit);
        EXPECT_FALSE(bot.effect_GetHit->gameObject()->activeSelf());
        ASSERT_TRUE(bot.indicator);
        EXPECT_EQ(bot.indicator->data.get(), &bot);
        EXPECT_FALSE(TagShown(i)) << "shown by the first stage trigger";
    }
    EXPECT_TRUE(gui().tutorial->gameObject()->activeSelf());
    EXPECT_EQ(LevelStarts(), std::vector<std::string>{"Tut"});
    // The banner's card is the top row the name tags and edge markers keep under.
    engine().RunFor(0.5);
    const float bannerBottom = form().HudTopRowBottom();
    EXPECT_LT(bannerBottom, 0.9f * static_cast<float>(Screen::height()));
    EXPECT_GT(bannerBottom, 0.7f * static_cast<float>(Screen::height()));
    EXPECT_TRUE(Course("Stage_0_run")->activeSelf());
    EXPECT_FALSE(Course("Stage_1_throw")->activeSelf());
    EXPECT_FALSE(Course("Stage_2_grow")->activeSelf());
    EXPECT_TRUE(Course("Gate_0/Block")->activeSelf());
    EXPECT_TRUE(Course("Gate_1/Block")->activeSelf());
    // The nav mesh leaves the gates out: the whole course is one walk, to every opponent and on to
    // the finish.
    ASSERT_TRUE(NavMesh::isReady());
    const Vector3 from = player().transform()->position();
    std::vector<Vector3> goals = {Finish()->transform()->position()};
    for (size_t i = 1; i <= Bots(); ++i) goals.push_back(Bot(i).transform()->position());
    for (const Vector3& to : goals) {
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        EXPECT_LT(glm::length(path.corners.back() - to), 0.5f);
    }
}

// A closed gate stops the player; the trigger in front of it opens the next stage when the player
// (and only the player) runs in: the block goes, the gate sinks, the next stage's pieces drop in,
// the banner moves on, the trigger goes and the opponents' tags show.
TEST_F(TutorialSceneTest, TheStageTriggerBeforeEachGateOpensTheNextStageForThePlayerOnly) {
    for (bool triggerOn : {false, true}) {
        SCOPED_TRACE(triggerOn ? "the trigger in place" : "the trigger taken away");
        BootToTutorial();
        engine().RunFor(1.1);  // the arrival's input block
        EndTut* trigger = StageTrigger(0);
        ASSERT_TRUE(trigger);
        // Another fighter walking in changes nothing.
        trigger->OnTriggerEnter(*Bot(1).myCollider);
        EXPECT_TRUE(trigger->gameObject()->activeSelf());
        EXPECT_TRUE(Course("Gate_0/Block")->activeSelf());
        if (!triggerOn) trigger->gameObject()->SetActive(false);

        RunNorth(5);
        if (!triggerOn) {
            EXPECT_LT(PlayerZ(), -26.3f) << "held at the gate";
            EXPECT_FALSE(Course("Stage_1_throw")->activeSelf());
            Reinstall();
            continue;
        }
        EXPECT_GT(PlayerZ(), -25.0f) << "through the gate";
        EXPECT_FALSE(trigger->gameObject()->activeSelf());
        EXPECT_FALSE(Course("Gate_0/Block")->activeSelf());
        EXPECT_LT(Course("Gate_0/Bars")->transform()->localPosition().y, -1.0f) << "sunk";
        EXPECT_TRUE(Course("Stage_1_throw")->activeSelf());
        EXPECT_FALSE(Course("Stage_2_grow")->activeSelf());
        EXPECT_TRUE(Course("Gate_1/Block")->activeSelf());
        for (size_t i = 1; i <= Bots(); ++i) EXPECT_TRUE(TagShown(i)) << i;
        // Every tween of the trigger has played to its end: the new pieces at rest on the floor.
        for (const Ref<TweenPosition>& tween : trigger->twn_Pos) {
            ASSERT_TRUE(tween);
            EXPECT_NEAR(glm::length(tween->value() - tween->to), 0, 1e-3f) << tween->gameObject()->name;
        }
    }
}

// The finish ends the tutorial once: the save marks it completed at the local time now, Survival
// with the head start; the way leads to the Survival zone's arena 0.3 s later, where the first
// match starts at once, bigger, reported after the tutorial's own start.
TEST_F(TutorialSceneTest, TheFinishEndsTheTutorialOnceAndTheFirstMatchStartsAtOnceAndBigger) {
    BootToTutorial();
    EndTut* finish = Finish();
    ASSERT_TRUE(finish);
    EXPECT_NE(finish->id, 0);
    finish->OnTriggerEnter(*Bot(5).myCollider);
    EXPECT_FALSE(gm().isGameEnded);

    finish->OnTriggerEnter(PlayerBody());
    EXPECT_TRUE(gm().isGameEnded);
    EXPECT_FALSE(gm().isGameRunning);
    EXPECT_FALSE(player().isCanMove);
    EXPECT_TRUE(save().isTutCompleted);
    EXPECT_EQ(save().timeCompletedTutorial, "11/06/2024 10:00:00");
    EXPECT_EQ(save().idMode, 1);
    EXPECT_TRUE(gm().isStartBigger);
    const GameSave stored = Stored();
    EXPECT_TRUE(stored.isTutCompleted);
    EXPECT_EQ(stored.timeCompletedTutorial, "11/06/2024 10:00:00");
    EXPECT_EQ(stored.idMode, 1);

    // A second crossing changes nothing.
    SetNow({2024, 6, 11, 10, 0, 5});
    finish->OnTriggerEnter(PlayerBody());
    EXPECT_EQ(save().timeCompletedTutorial, "11/06/2024 10:00:00");
    engine().RunFor(0.25);
    EXPECT_EQ(SceneName(), "FormTutorial");
    EXPECT_FLOAT_EQ(form().HudTopRowBottom(), static_cast<float>(Screen::height())) << "the banner has left";
    engine().RunFor(0.15);
    ASSERT_EQ(SceneName(), "FormGamePlay_0");
    ASSERT_TRUE(form().isOpened);
    EXPECT_FALSE(lobby().isMainMenu);
    EXPECT_TRUE(gm().isGameRunning);
    EXPECT_EQ(player().level, 1);
    EXPECT_GT(player().Huge, gm().hugeBase);
    EXPECT_EQ(LevelStarts(), (std::vector<std::string>{"Tut", "Survival"}));
}

// The opponents stand whatever their profile: they never run, turn to throw or throw, and a dead
// one goes after its death timer (2 s without the match form) and stays gone, even with opponents
// said to be waiting. The player is pointed at the nearest living one.
TEST_F(TutorialSceneTest, TutorialOpponentsNeverMoveOrThrowAndAreNeverReborn) {
    BootToTutorial();
    const int fiercest = static_cast<int>(gm().listDataAI.size()) - 2;
    std::vector<Vector3> at;
    for (size_t i = 1; i <= Bots(); ++i) {
        Bot(i).idAI = fiercest;
        at.push_back(Bot(i).transform()->position());
    }
    // The player by the second opponent, inside its reach (the gate is open).
    StageTrigger(0)->OnTriggerEnter(PlayerBody());
    player().transform()->SetPosition(Bot(2).transform()->position() + Vector3(-1.5f, 0, -1.0f));
    // Near enough for the opponents' own reach, had they any will to throw.
    ASSERT_LT(glm::length(Bot(2).transform()->position() - player().transform()->position()),
              Bot(2).AttackReach());
    engine().RunFrames(2);
    EXPECT_EQ(player().charMinDistance.get(), &Bot(2));
    gm().amountAIWait = 5;
    engine().RunFor(6);
    for (size_t i = 1; i <= Bots(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::length(Bot(i).transform()->position() - at[i - 1]), 0, 1e-3f);
    }
    for (const Ref<DamageEntity>& thrown : gui().listAllWeapon) {
        ASSERT_TRUE(thrown);
        EXPECT_EQ(thrown->attacker.get(), &player()) << "only the player throws";
    }
    EXPECT_EQ(player().Hp, 1);
    // The player, standing, has thrown at the one within its reach: it fell and is gone for good.
    EXPECT_LE(Bot(2).Hp, 0);
    EXPECT_FALSE(Bot(2).gameObject()->activeSelf());
    for (size_t i : {1u, 3u, 4u, 5u}) {
        EXPECT_EQ(Bot(i).Hp, 1) << i;
        EXPECT_EQ(Bot(i).ani, Ani_State::Free_Idle) << i;
    }
    EXPECT_EQ(player().charMinDistance.get(), &Bot(1));
}

// The last opponent's fall completes the tutorial (the stamp in local time, the head start, the
// save) and brings the results in their tutorial layout; its continue leads into the first match,
// started bigger; that match's results lead to the lobby, whose Vazodo Rero countdown runs from
// the tutorial's stamp: twelve minutes later the mode opens.
TEST_F(TutorialSceneTest, TheLastFallCompletesTheTutorialAndItsStampOpensVazodoReroTwelveMinutesLater) {
    settings["adNetwork"]["fillRate"] = 0.0;  // no interstitial on the way to the lobby
    BootToTutorial();
    SetNow({2024, 6, 11, 10, 0, 20});
    for (size_t i = 1; i <= Bots(); ++i) Bot(i).ReceiveDamage(&player(), 1);
    engine().RunFrames(2);
    EXPECT_TRUE(save().isTutCompleted);
    EXPECT_EQ(save().timeCompletedTutorial, "11/06/2024 10:00:20");
    EXPECT_EQ(Stored().timeCompletedTutorial, "11/06/2024 10:00:20");
    EXPECT_TRUE(gm().isStartBigger);
    EXPECT_TRUE(gm().isGameEnded);
    RunUntilShown([this] { return results(); });
    EXPECT_TRUE(Active(results()->obj_TutMode));
    EXPECT_FALSE(Active(results()->obj_SurvivalMode));
    EXPECT_EQ(save().idMode, 1);
    engine().RunFor(2);
    ASSERT_TRUE(Active(results()->obj_TouchToContinue_Tut));
    Press(results()->obj_TouchToContinue_Tut);
    engine().RunFor(0.5);
    ASSERT_EQ(SceneName(), "FormGamePlay_0");
    EXPECT_FALSE(lobby().isMainMenu);
    EXPECT_EQ(player().level, 1);
    EXPECT_EQ(save().gold, 5) << "the tutorial's gold, paid as the match began";

    EndByWin();
    engine().RunFor(2);
    Press(results()->obj_TouchToContinue_LastMan);
    const double end = Now() + 10;
    while (Now() < end && !(gui().formGamePlay && lobby().isMainMenu && form().isOpened)) engine().RunFrame();
    ASSERT_TRUE(gui().formGamePlay && lobby().isMainMenu);
    engine().RunFor(1.1);
    EXPECT_EQ(TextOf(lobby().txt_ZombieCity_TimeUnlock), "12 : 00");
    SetNow({2024, 6, 11, 10, 12, 21});
    engine().RunFor(1.1);
    EXPECT_TRUE(save().unlockZombieCity);
}

// Nothing of the game opens the tap-to-resume sheet on its own; once shown over a paused game, a
// touch (or its button) lifts the pause and takes it away; its button does nothing unpaused.
TEST_F(TutorialSceneTest, TheTapToResumeSheetLiftsThePauseAtTheNextTouch) {
    BootToTutorial();
    GameObject* sheet = gui().obj_TouchToResume;
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->activeInHierarchy());
    auto* resume = sheet->GetComponent<TouchToResume>();
    ASSERT_TRUE(resume);
    sheet->SetActive(true);
    resume->BtnResume();
    EXPECT_TRUE(sheet->activeSelf()) << "not paused: nothing to resume";
    GUIManager::isPause = true;
    resume->BtnResume();
    EXPECT_FALSE(GUIManager::isPause);
    EXPECT_FALSE(sheet->activeSelf());

    sheet->SetActive(true);
    GUIManager::isPause = true;
    engine().RunFrame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Input::state().PushPointerDown({100, 700});
    engine().RunFrame();
    EXPECT_FALSE(GUIManager::isPause);
    EXPECT_FALSE(sheet->activeSelf());
    Input::state().PushPointerUp({100, 700});
    engine().RunFrame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace vantorel
