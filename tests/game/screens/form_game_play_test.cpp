// The lobby of the real arena scene on the real services: how its menu comes on screen, the skin
// offer's timer, the rank bar, the Vazodo Rero entry and its countdown, the end of a one-game skin
// trial, and the web time lookup behind "Start Bigger".
#include "game/screens/form_game_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_position.h"
#include "game/data/char_skin_save.h"
#include "game/match/arena_scene.h"
#include "game/presentation/character_model.h"
#include "game/screens/popup_dialog.h"
#include "game/screens/popup_pause.h"
#include "game/services/ads_manager.h"
#include "game/services/web_time_lookup.h"
#include "tests/game/screens/lobby_fixture.h"
#include "tests/platform/loopback_server.h"

namespace vantorel {
namespace {

using testing::LobbyFixture;

class FormGamePlayTest : public LobbyFixture {
  protected:
    void NoAds() { settings["adNetwork"]["fillRate"] = 0.0; }

    // Where the lobby's top group stands in its slide (0 at rest).
    float TopOffset() {
        Transform* top = lobby().obj_AllMainMenu->transform()->Find("Top");
        return top->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y;
    }
    static bool On(const Ref<GameObject>& node) { return node && node->activeSelf(); }
};

// Early in a run without a video the lobby menu slides in; after the sixth lobby second, or with
// "Start Bigger" on offer, it is simply there.
TEST_F(FormGamePlayTest, TheMenuSlidesInOnlyEarlyInTheRunAndWithoutAVideo) {
    NoAds();
    BootToLobby();
    ASSERT_FALSE(On(lobby().obj_Video));
    ASSERT_TRUE(On(lobby().obj_AllMainMenu));
    engine().RunFrames(2);
    EXPECT_GT(TopOffset(), 100) << "sliding in from above";
    engine().RunFor(0.6);
    EXPECT_NEAR(TopOffset(), 0, 1e-3f);

    // Five lobby seconds still slide; the sixth does not.
    while (gm().amountReloadForm < 5) engine().RunFrame();
    ReloadLobby();
    engine().RunFrames(2);
    EXPECT_GT(TopOffset(), 100);
    while (gm().amountReloadForm < 6) engine().RunFrame();
    ReloadLobby();
    EXPECT_TRUE(On(lobby().obj_AllMainMenu)) << "shown at once by the lobby refresh";
    engine().RunFrames(2);
    EXPECT_NEAR(TopOffset(), 0, 1e-3f);
    for (const Ref<TweenPosition>& slide : lobby().twn_Pos_MainMenu) EXPECT_FALSE(slide->enabled());
}

TEST_F(FormGamePlayTest, WithStartBiggerOnOfferTheMenuShowsInPlace) {
    BootToLobby();
    const double end = Now() + 5;
    while (!AdsManager::Ins->isRewardedVideoAvailable() && Now() < end) engine().RunFrame();
    ASSERT_TRUE(AdsManager::Ins->isRewardedVideoAvailable());
    engine().RunFor(1.1);
    EXPECT_TRUE(On(lobby().obj_Video));
    EXPECT_TRUE(On(lobby().obj_ZombieCity)) << "the Vazodo Rero entry is there as well";
    // Every 8 s it shakes side to side, and comes back to rest where it was.
    Transform* button = lobby().obj_Video->transform();
    const Vector3 rest = button->localPosition();
    float swing = 0;
    const double shakeEnd = Now() + 9;
    while (Now() < shakeEnd) {
        engine().RunFrame();
        EXPECT_NEAR(button->localPosition().y, rest.y, 1e-3f);
        swing = std::max(swing, std::fabs(button->localPosition().x - rest.x));
    }
    EXPECT_GT(swing, 10);
    EXPECT_NEAR(button->localPosition().x, rest.x, 1e-3f);
    ReloadLobby();
    EXPECT_TRUE(On(lobby().obj_Video));
    EXPECT_TRUE(On(lobby().obj_AllMainMenu));
    engine().RunFrames(2);
    EXPECT_NEAR(TopOffset(), 0, 1e-3f);
}

// The skin offer's turn comes in a lobby after more than 120 s of game time, once Play has been
// pressed; the turn resets the timer.
TEST_F(FormGamePlayTest, TheOfferTimerResetsAfter120SecondsOncePlayWasPressed) {
    NoAds();
    BootToLobby();
    struct Case {
        float timeOffer;
        int plays;
        bool resets;
    };
    for (Case c : {Case{130, 0, false}, Case{119, 1, false}, Case{121, 1, true}, Case{400, 3, true}}) {
        SCOPED_TRACE(::testing::Message() << c.timeOffer << " s, " << c.plays << " plays");
        gm().timeOffer = c.timeOffer;
        save().amountClick_BtnPlay = c.plays;
        ReloadLobby();
        if (c.resets)
            EXPECT_LT(gm().timeOffer, 1);
        else
            EXPECT_GE(gm().timeOffer, c.timeOffer);
    }
}

// The rank bar fills with the experience toward the next rank and stops at exactly 220 units;
// the Vazodo Rero day reads "Z" for the Day Z level and the day from 1 otherwise; the Survival
// caption names the zone and best placing.
TEST_F(FormGamePlayTest, TheRankBarDayLabelAndCaptionFollowTheSave) {
    NoAds();
    BootToLobby();
    const int need = gm().amountExp_NextRank[1];
    ASSERT_GT(need, 1);
    struct Case {
        int exp;
        float width;
        int zombieLevelOld;
        const char* day;
    };
    for (Case c : {Case{0, 0, 0, "1"},
                   Case{need / 2, 220.0f * static_cast<float>(need / 2) / static_cast<float>(need), 4, "5"},
                   Case{need, 220, 363, "364"}, Case{need * 3, 220, FormGamePlay::kDayZLevel, "Z"}}) {
        SCOPED_TRACE(c.exp);
        save().rank = 1;
        save().exp = c.exp;
        save().zombie_level_old = c.zombieLevelOld;
        Mode(1).idMap = 1;
        Mode(1).top = 3;
        ReloadLobby();
        RectTransform* bar = lobby().img_ExpCore;
        EXPECT_FLOAT_EQ(bar->sizeDelta().x, c.width);
        EXPECT_FLOAT_EQ(bar->sizeDelta().y, 28) << "the height stays";
        EXPECT_EQ(TextOf(lobby().txt_ZombieCity_Level), c.day);
        EXPECT_EQ(TextOf(lobby().txt_GameMode_BestCore), "Zone2       Best#4");
    }
}

// Vazodo Rero opens 12 minutes after the tutorial: the countdown reaches "00 : 00", holds it for
// up to one refresh, and the next refresh unlocks the entry (saved with the next save).
TEST_F(FormGamePlayTest, TheZombieCityCountdownUnlocksTheEntryTwelveMinutesAfterTheTutorial) {
    NoAds();
    BootToLobby();
    save().unlockZombieCity = false;
    save().timeCompletedTutorial = "11/06/2024 09:50:30";  // the fixture's clock says 10:00:00
    ReloadLobby();
    FormGamePlay& f = lobby();
    EXPECT_EQ(TextOf(f.txt_ZombieCity_TimeUnlock), "02 : 30");
    EXPECT_TRUE(On(f.obj_ZombieCity_Lock));
    EXPECT_FALSE(On(f.obj_ZombieCity_Unlock));

    SetNow({2024, 6, 11, 10, 2, 29});
    engine().RunFor(1.0);
    EXPECT_EQ(TextOf(f.txt_ZombieCity_TimeUnlock), "00 : 01");
    SetNow({2024, 6, 11, 10, 2, 30});
    engine().RunFor(1.0);
    EXPECT_EQ(TextOf(f.txt_ZombieCity_TimeUnlock), "00 : 00");
    EXPECT_TRUE(On(f.obj_ZombieCity_Lock));
    EXPECT_FALSE(save().unlockZombieCity);

    SetNow({2024, 6, 11, 10, 2, 31});
    engine().RunFor(1.0);
    EXPECT_TRUE(save().unlockZombieCity);
    EXPECT_FALSE(On(f.obj_ZombieCity_Lock));
    EXPECT_TRUE(On(f.obj_ZombieCity_Unlock));
    EXPECT_FALSE(f.txt_ZombieCity_TimeUnlock->gameObject()->activeSelf());
    EXPECT_FALSE(Stored().unlockZombieCity) << "kept in memory until the next save";
    ReloadLobby();
    EXPECT_TRUE(Stored().unlockZombieCity);
    EXPECT_FALSE(lobby().txt_ZombieCity_TimeUnlock->gameObject()->activeSelf());
    EXPECT_TRUE(On(lobby().obj_ZombieCity_Unlock));
}

// The lobby's settings and the match's pause button open the pause popup in their layouts; the
// Vazodo Rero entry is there without a video and, once open, leads into the mode (its day, kept
// for the way back to Survival).
TEST_F(FormGamePlayTest, SettingsAndPauseOpenThePausePopupAndTheOpenZombieEntryLeadsIntoTheMode) {
    NoAds();
    BootToLobby();
    lobby().BtnSetting();
    engine().RunFor(0.5);
    ASSERT_TRUE(gui().popup_Pause);
    EXPECT_TRUE(gui().popup_Pause->gameObject()->activeSelf());
    EXPECT_TRUE(gui().popup_Pause->isHome);
    EXPECT_FALSE(gui().popup_Pause->isPause);
    gui().popup_Pause->gameObject()->SetActive(false);

    lobby().BtnPause();
    engine().RunFor(0.5);
    EXPECT_TRUE(gui().popup_Pause->gameObject()->activeSelf());
    EXPECT_FALSE(gui().popup_Pause->isHome);
    gui().popup_Pause->gameObject()->SetActive(false);

    // No video to offer: the entry is on screen all the same.
    engine().RunFor(1.5);
    EXPECT_FALSE(On(lobby().obj_Video));
    EXPECT_TRUE(lobby().obj_ZombieCity && lobby().obj_ZombieCity->activeInHierarchy());
    save().unlockZombieCity = true;
    save().zombie_level_old = 3;
    lobby().BtnZombieCity(false);
    EXPECT_EQ(save().idMode, 2);
    EXPECT_EQ(save().idMode_old, 1);
    EXPECT_EQ(save().zombie_level, 3);
    EXPECT_TRUE(gui().isChangeForm);
    EXPECT_EQ(Stored().idMode, 2);
}

// A skin lent for one game and played goes back when the lobby shows again, and the player wears
// skin 0; a bought skin, or a loan not played yet, stays on.
TEST_F(FormGamePlayTest, AOneGameSkinTrialEndsAtTheNextLobby) {
    NoAds();
    BootToLobby();
    ASSERT_TRUE(save().listCharSkin);
    ASSERT_GT(save().listCharSkin->size(), 2u);
    auto wearsNothing = [this] {
        for (const SkinModel& s : player().characterModel->listSkinModel)
            if (s.obj_3D || (s.skinMesh3D && s.skinMesh3D->gameObject()->activeSelf())) return false;
        return true;
    };
    struct Case {
        const char* what;
        bool isBuy;
        bool played;
        bool ends;
    };
    for (Case c : {Case{"lent and played", false, true, true}, Case{"bought", true, true, false},
                   Case{"lent, not played yet", false, false, false}}) {
        SCOPED_TRACE(c.what);
        CharSkin_Save& skin = (*save().listCharSkin)[1];
        skin.isUnlock = true;
        skin.isBuy = c.isBuy;
        skin.amountVideAds = 1;
        skin.play1Game_Unlock1Time = c.played;
        save().idCharSkin = 1;
        ReloadLobby();
        CharSkin_Save& after = (*save().listCharSkin)[1];
        EXPECT_EQ(save().idCharSkin, c.ends ? 0 : 1);
        EXPECT_EQ(after.isUnlock, !c.ends);
        EXPECT_EQ(wearsNothing(), c.ends);
        EXPECT_EQ(Stored().idCharSkin, save().idCharSkin);
    }
}

// Gold a match left pending when the app stopped before the next lobby (killed on the results, say)
// is paid by the first lobby of the next run: into the balance and out of the pending field in
// one save, and only once.
TEST_F(FormGamePlayTest, TheFirstLobbyOfARunPaysWhatAMatchOfTheLastRunLeftPendingOnce) {
    NoAds();
    BootToLobby();
    const int gold = save().gold;
    save().goldIcrease = 37;
    DataLoader::SaveGame();
    Stop();

    BootToLobby();
    EXPECT_EQ(GUIManager::formLast, FormUI::FormMainMenu);
    EXPECT_EQ(save().gold, gold + 37);
    EXPECT_EQ(save().goldIcrease, 0);
    const GameSave stored = Stored();
    EXPECT_EQ(stored.gold, gold + 37);
    EXPECT_EQ(stored.goldIcrease, 0);
    const auto earned = EventsNamed("eco_gold_earned");
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0]["params"]["source"], "EndGame_Survival");

    ReloadLobby();
    Stop();
    BootToLobby();
    EXPECT_EQ(save().gold, gold + 37);
    EXPECT_EQ(EventsNamed("eco_gold_earned").size(), 1u);
}

// The tutorial grants the head start and leads straight into the first match, which starts with
// it: the arena form does not clear it on the way in.
TEST_F(FormGamePlayTest, ArrivingFromTheTutorialStartsTheFirstMatchAtOnceAndBigger) {
    NoAds();
    RegisterStandIn(FormUI::FormTutorial);
    BootToLobby();
    gui().ChangeForm(FormUI::FormTutorial);
    engine().RunFor(0.5);
    ASSERT_EQ(SceneName(), "FormTutorial");
    save().idMode = 1;
    gm().isStartBigger = true;
    gui().ChangeForm(FormUI::FormGamePlay_0);
    RunUntilLobby();
    EXPECT_EQ(GUIManager::formLast, FormUI::FormTutorial);
    EXPECT_FALSE(lobby().isMainMenu) << "the match, not the lobby";
    EXPECT_TRUE(gm().isGameRunning);
    EXPECT_TRUE(gm().isStartBigger);
    EXPECT_EQ(player().level, 1);
    EXPECT_GT(player().Huge, gm().hugeBase);
}

// With "Start Bigger" on offer the lobby asks the web for the time once in the run; the offline
// earning is counted from it.
TEST_F(FormGamePlayTest, TheLobbyAsksTheWebTimeOnceAndCountsTheOfflineEarningFromIt) {
    testing::LoopbackServer site;
    int hits = 0;
    site.routes().Get("/", [&hits](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_header("Date", "Tue, 11 Jun 2024 10:05:00 GMT");
        res.set_content("home", "text/html");
    });
    site.Start();
    for (int i = 0; i < 60000 && !site.routes().is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    settings["webTime"]["dateHeaderUrl"] = site.Url("/");
    // A loopback answer can be slow on a busy machine: the longest time-out, and a generous cap.
    settings["webTime"]["timeoutSeconds"] = 60;
    BootToLobby();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!gm().isCheckedEarning && std::chrono::steady_clock::now() < until) {
        engine().RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(gm().isCheckedEarning);
    const int64_t instant =
        DateTime{2024, 6, 11, 10, 5, 0}.TotalSeconds() - DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds();
    const std::optional<DateTime> local = WebTimeLookup::SystemLocalTime(instant);
    ASSERT_TRUE(local);
    EXPECT_EQ(gm().timeEarning_Base, WebTimeLookup::EarningSeconds(save().timeOfflineEarning, *local));
    EXPECT_EQ(gm().timeEarning_Playing, 0);
    EXPECT_EQ(hits, 1);

    ReloadLobby();
    engine().RunFor(2.5);
    EXPECT_EQ(hits, 1) << "once in a run";
}

// Without an answer the lobby does not ask again at every visit: a minute after the first
// failure, two after the second; an answer at last ends the asking.
TEST_F(FormGamePlayTest, AfterFailedWebTimeLookupsTheLobbyWaitsLongerBeforeAskingAgain) {
    testing::LoopbackServer site;
    int asked = 0;
    bool answer = false;
    site.routes().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        if (!answer) {
            res.status = 503;
            return;
        }
        res.set_header("Date", "Tue, 11 Jun 2024 10:05:00 GMT");
        res.set_content("home", "text/html");
    });
    site.routes().Get("/api/ip", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    site.Start();
    for (int i = 0; i < 2000 && !site.routes().is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    settings["webTime"]["dateHeaderUrl"] = site.Url("/");
    settings["webTime"]["worldTimeBaseUrl"] = site.Url("");
    // Frames until the lookups under way have ended (or a generous while of real time has passed).
    auto settle = [&](int failures) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (gm().webTimeRetry.failures() < failures && !gm().isCheckedEarning &&
               std::chrono::steady_clock::now() < until)
            engine().RunFrame();
    };
    auto visit = [&](double secondsLater) {
        engine().RunFor(secondsLater);
        ReloadLobby();
        engine().RunFor(2.5);  // the lobby asks once a video is ready
    };
    BootToLobby();
    settle(1);
    ASSERT_EQ(gm().webTimeRetry.failures(), 1);
    EXPECT_EQ(asked, 1);
    visit(10);
    EXPECT_EQ(asked, 1) << "10 s after a failure";
    visit(55);
    settle(2);
    EXPECT_EQ(asked, 2) << "past a minute";
    visit(70);
    EXPECT_EQ(asked, 2) << "70 s after the second failure";
    answer = true;
    visit(60);
    settle(3);
    EXPECT_EQ(asked, 3) << "past two minutes";
    EXPECT_TRUE(gm().isCheckedEarning);
    EXPECT_EQ(gm().webTimeRetry.failures(), 0);
}

TEST(WebTimeBackoff, EachFailureDoublesTheWaitUpToHalfAnHour) {
    const double waits[] = {60, 120, 240, 480, 960, 1800, 1800};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(WebTimeBackoff::WaitAfter(i + 1), waits[i]) << i + 1;
    WebTimeBackoff b;
    EXPECT_TRUE(b.MayTry(0));
    b.Failed(100);
    EXPECT_FALSE(b.MayTry(159.9));
    EXPECT_TRUE(b.MayTry(160));
    b.Failed(160);
    EXPECT_FALSE(b.MayTry(279));
    b.Succeeded();
    EXPECT_TRUE(b.MayTry(161));
}

}  // namespace
}  // namespace vantorel

namespace vantorel {
namespace {

// The player's name is outside input: it keeps at most 16 characters of valid UTF-8, loses
// controls and direction overrides, and falls back to "You".
TEST(FormGamePlayName, TheNameIsCleanedCappedAndNeverEmpty) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"Sunny", "Sunny"},
        {"  Sunny  ", "Sunny"},
        {"", "You"},
        {"   ", "You"},
        {"\t\n\x01", "You"},
        {"Ann\nie", "Annie"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        {"Ли́за 名前 ✓", "Ли́за 名前 ✓"},
        {"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"},  // sixteen characters, not sixteen bytes
        {"Bad\xff\xfe"
         "Bytes",
         "BadBytes"},
        {"\xe2\x80\xae"
         "evil",
         "evil"},                    // a right-to-left override
        {"{} %s {0}", "{} %s {0}"},  // shown as it is, never a format
        {"ABCDEFGHIJKLMNO        Z", "ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormGamePlay::CleanName(c.in), c.out) << c.in;
}

// The name pill takes the keyboard from a finger's tap, on a 9:16 phone and on a taller one where
// the top row shrinks in its corner; what is typed there becomes the player's name.
TEST_F(FormGamePlayTest, ATapOnTheNamePillTypesTheNameAtEveryPhoneShape) {
    NoAds();
    BootToLobby();
    engine().RunFor(7.0);  // the menu settled
    struct Shape {
        int width, height;
        const char* typed;
    };
    for (const Shape& s : {Shape{540, 960, "Ada"}, Shape{412, 915, "Bo"}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen::SetSize(s.width, s.height);
        engine().RunFor(0.2);
        InputField* field = lobby().txt_Name;
        ASSERT_TRUE(field);
        const Rect r = field->GetComponent<RectTransform>()->worldRect();
        const Vector2 at(r.x + r.width / 2, r.y + r.height / 2);
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= s.width && r.y + r.height <= s.height);
        Input::state().PushPointerDown(at);
        engine().RunFrame();
        Input::state().PushPointerUp(at);
        engine().RunFrame();
        ASSERT_TRUE(Input::state().textInputWanted) << "the tap left the keyboard down";
        const std::string before = save().user_name;
        Input::state().PushText(s.typed);
        engine().RunFrame();
        Input::state().PushKey(KeyCode::Return, true);
        engine().RunFrame();
        Input::state().PushKey(KeyCode::Return, false);
        engine().RunFrame();
        EXPECT_FALSE(Input::state().textInputWanted);
        EXPECT_EQ(save().user_name, before + s.typed);
    }
    Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace vantorel
