#include "game/screens/gui_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_position.h"
#include "game/screens/popup_dialog.h"
#include "game/services/app_open_ad_manager.h"
#include "platform/http_client.h"
#include "platform/remote_config_service.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/platform/loopback_server.h"

namespace vantorel {
namespace {

using testing::Popup_Stay;
using testing::ScreensFixture;

class GUIManagerTest : public ScreensFixture {
  protected:
    void PressEscape() {
        Input::state().PushKey(KeyCode::Escape, true);
        engine().RunFrame();
        Input::state().PushKey(KeyCode::Escape, false);
        engine().RunFrame();
    }
    void Tap(Vector2 at) {
        Input::state().PushPointerDown(at);
        engine().RunFrame();
        Input::state().PushPointerUp(at);
        engine().RunFrame();
    }
    Popup_Dialog* Dialog(int* oks = nullptr) {
        return gui().ShowPopup_Dialog("Coming soon", "Soon.", [oks] {
            if (oks) ++*oks;
        });
    }
    Popup_Stay* Stay() { return gui().OpenPopup(stay_, "Popup_Stay"); }
    Ref<Popup_Stay> stay_;
};

// --- the start-up gate ---

// The gate waits only for answers that may still come: the remote values while their fetch is on
// its way (at most 5 s), then an app-open ad while its load is (at most 5 s more). With no address
// there is no fetch, and a failed load brings no ad: the form shows at once.
TEST_F(GUIManagerTest, TheStartUpGateWaitsOnlyForAnswersThatMayStillCome) {
    struct Case {
        const char* name;
        bool fetching;    // a configuration server is set (it answers only when the test says)
        double remoteAt;  // virtual seconds at which the remote values arrive; below 0: never
        bool appOpenUnit;
        bool fill;
        double latency;  // seconds the app-open ad takes to load
        double formAt;   // when the form shows
        bool adShown;    // by the gate itself
    };
    const Case cases[] = {
        {"no address, no app-open unit", false, -1, false, true, 0.5, 0, false},
        {"no address, an ad ready at 0.6 s", false, -1, true, true, 0.5, 0.6, true},
        {"no address, the ad's load fails at 0.6 s", false, -1, true, false, 0.5, 0.6, false},
        {"no address, an ad at 7 s", false, -1, true, true, 7, 5, false},
        {"the fetch answers at 2 s, no app-open unit", true, 2, false, true, 0.5, 2, false},
        {"the fetch never answers, no app-open unit", true, -1, false, true, 0.5, 5, false},
        {"the fetch never answers, the ad's load failed meanwhile", true, -1, true, false, 0.5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LoopbackServer server;
        std::atomic<bool> release{false};
        if (c.fetching) {
            server.routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                res.status = 503;
            });
            server.Start();
            settings["remoteConfig"] = {{"url", server.Url("/config")}, {"timeoutSeconds", 30}};
        } else {
            settings.erase("remoteConfig");
        }
        if (c.appOpenUnit)
            settings.erase("ads");  // the shipped unit
        else
            settings["ads"] = {{"android", {{"appOpen", ""}}}};
        LogCapture log;
        Start();
        ads().ScriptLoad(AdFormat::AppOpen, {c.fill, c.latency});
        if (c.remoteAt >= 0) {
            engine().RunFor(c.remoteAt);
            EXPECT_FALSE(form().isOpened);
            AnalyticsManager::me->is_fetch_with_remote = true;  // the fetch's completion step
        }
        const double shown = RunUntilFormShown();
        EXPECT_NEAR(shown, c.formAt, 0.1);
        EXPECT_EQ(gui().isShowAOAFirstOpen, c.adShown);
        const FullScreenAdState* ad = ads().fullScreenAd();
        EXPECT_EQ(ad && ad->format == AdFormat::AppOpen, c.adShown);
        EXPECT_EQ(log.Contains("AOA_Goi ham show AOA"), c.adShown);
        EXPECT_EQ(log.Contains("AOA_RemoteConfig ok"), c.appOpenUnit);
        EXPECT_EQ(log.Contains("AOA_Doi load AOA lau qua"), c.appOpenUnit && c.fill && c.latency > 5);
        EXPECT_TRUE(gm().isFirstOpen_FormMainMenu);
        if (c.appOpenUnit && c.fill && !c.adShown) {
            // The ad that comes after the gate still shows, once it is there.
            engine().RunFor(c.latency + 0.3 - Now());
            EXPECT_TRUE(log.Contains("AOA_Goi ham show AOA lan 2"));
            ASSERT_TRUE(ads().fullScreenAd());
            EXPECT_EQ(ads().fullScreenAd()->format, AdFormat::AppOpen);
        }
        release = true;
        Stop();
        if (c.fetching) server.Stop();
    }
}

TEST_F(GUIManagerTest, RemoteValuesFetchedFromTheServerOpenTheFormAsTheyArrive) {
    testing::LoopbackServer server;
    std::atomic<bool> answer{false};
    server.routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        while (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        res.set_content(R"({"AOA_SessionStart": false})", "application/json");
    });
    server.Start();
    settings["remoteConfig"] = {{"url", server.Url("/config")}, {"timeoutSeconds", 60}};
    Start();
    engine().RunFor(2);  // virtual time: the server has not answered yet
    EXPECT_FALSE(form().isOpened);
    answer = true;
    // Real time for the HTTP worker, with the game's clock standing: the gate's 5 s must not run
    // out however slow the machine is.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!platform().remoteConfig().ready() && std::chrono::steady_clock::now() < until) {
        platform().http().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 10 && !form().isOpened; ++i) engine().RunFrame();
    EXPECT_TRUE(AnalyticsManager::me->is_fetch_with_remote);
    EXPECT_TRUE(form().isOpened);
    EXPECT_LT(Now(), 5.0);
    server.Stop();
}

TEST_F(GUIManagerTest, AnAppOpenAdThatLoadsOnlyAfterTheGateIsShownOnceItIsThere) {
    settings.erase("ads");
    LogCapture log;
    Start();
    ads().ScriptLoad(AdFormat::AppOpen, {false, 0.5});
    EXPECT_NEAR(RunUntilFormShown(), 0.6, 0.06);  // the failed load ends the wait
    EXPECT_FALSE(gui().isShowAOAFirstOpen);
    AppOpenAdManager::Instance->LoadAd();  // fills this time
    engine().RunFor(0.6);
    EXPECT_TRUE(log.Contains("AOA_Goi ham show AOA lan 2"));
    ASSERT_TRUE(ads().fullScreenAd());
    EXPECT_EQ(ads().fullScreenAd()->format, AdFormat::AppOpen);
}

// --- the input blocker ---

TEST_F(GUIManagerTest, TimedBlocksShareOneCountDown) {
    BootToRest();
    // Two 1 s blocks at once: both count-downs take 0.5 s from the one remaining time.
    gui().BlockInput(1);
    gui().BlockInput(1);
    engine().RunFor(0.45);
    EXPECT_TRUE(Blocked());
    engine().RunFor(0.1);
    EXPECT_FALSE(Blocked());

    engine().RunFor(1);  // the first count-down found 0.5 s left and ran one more link

    // The remaining time is the larger of the two, and both count-downs take from it: 2 s and
    // 0.5 s begun together end after 1 s.
    gui().BlockInput(2.0f);
    gui().BlockInput(0.5f);
    EXPECT_FLOAT_EQ(gui().timeBlock, 2.0f);
    engine().RunFor(0.55);
    EXPECT_FLOAT_EQ(gui().timeBlock, 1.0f);
    engine().RunFor(0.4);
    EXPECT_TRUE(Blocked());
    engine().RunFor(0.1);
    EXPECT_FALSE(Blocked());
}

TEST_F(GUIManagerTest, AReleaseDuringATimedBlockWaitsForItsEnd) {
    BootToRest();
    gui().BlockInput(true);
    gui().BlockInput(1.0f);
    engine().RunFor(0.5);
    gui().BlockInput(false);
    EXPECT_TRUE(Blocked());
    engine().RunFor(0.45);
    EXPECT_TRUE(Blocked());
    engine().RunFor(0.1);
    EXPECT_FALSE(Blocked());

    // Held on, it outlasts every timed block; let go with none running, it goes at once.
    gui().BlockInput(true);
    gui().BlockInput(0.5f);
    engine().RunFor(2);
    EXPECT_TRUE(Blocked());
    gui().BlockInput(false);
    EXPECT_FALSE(Blocked());
}

TEST_F(GUIManagerTest, ABlockStandsStillWhileTheGameIsPausedAndSwallowsTouches) {
    BootToRest();
    int oks = 0;
    Popup_Dialog* dialog = Dialog(&oks);
    engine().RunFor(0.5);  // popped in
    const Vector2 ok = dialog->btn_Ok->worldRect().center();

    GUIManager::isPause = true;
    engine().RunFrame();  // the pause is the time scale from the next frame on
    EXPECT_EQ(Time::timeScale(), 0.0f);
    gui().BlockInput(1);
    engine().RunFor(3);
    EXPECT_TRUE(Blocked());
    Tap(ok);
    EXPECT_EQ(oks, 0);

    GUIManager::isPause = false;
    engine().RunFor(1.1);
    EXPECT_FALSE(Blocked());
    Tap(ok);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(dialog->isOpened);
}

// --- the back key ---

TEST_F(GUIManagerTest, TheBackKeyClosesOnlyTheTopmostPopupAndOnlyWhenItAllows) {
    BootToRest();
    Popup_Stay* stay = Stay();
    stay->Show();
    Popup_Dialog* dialog = Dialog();
    PressEscape();
    EXPECT_FALSE(dialog->isOpened);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(stay->isOpened);
    PressEscape();  // the popup left on top keeps the back key for itself
    EXPECT_TRUE(stay->isOpened);

    // A topmost popup that refuses holds the key; a closed one above does not count.
    Dialog();
    Stay();  // brought over the dialog
    PressEscape();
    EXPECT_TRUE(dialog->isOpened);
    EXPECT_TRUE(stay->isOpened);
    stay->Close(true);
    PressEscape();
    EXPECT_FALSE(dialog->isOpened);

    // Not while input is blocked or the back key is held back.
    for (int way = 0; way < 2; ++way) {
        Dialog();
        if (way == 0)
            gui().BlockInput(1);
        else
            gui().isBlockEscape = true;
        PressEscape();
        EXPECT_TRUE(dialog->isOpened) << way;
        gui().isBlockEscape = false;
        engine().RunFor(1.1);
        PressEscape();
        EXPECT_FALSE(dialog->isOpened) << way;
    }
}

// --- popups ---

TEST_F(GUIManagerTest, APopupIsMadeOnFirstUseUnderThePopupCanvasAndReused) {
    BootToRest();
    Transform* canvas = gui().popupCanvas->transform();
    EXPECT_EQ(canvas->childCount(), 0);
    Popup_Dialog* first = Dialog();
    ASSERT_TRUE(first);
    EXPECT_EQ(gui().popup_Dialog.get(), first);
    EXPECT_EQ(first->transform()->parent(), canvas);
    EXPECT_EQ(first->txt_Title->text, "Coming soon");
    first->BtnClose();
    Popup_Stay* stay = Stay();
    stay->transform()->SetLocalScale(Vector3(0.2f));
    EXPECT_EQ(Dialog(), first);  // reused, and over the other popup
    EXPECT_EQ(canvas->childCount(), 2);
    EXPECT_EQ(canvas->GetChild(1), first->transform());
    EXPECT_EQ(Stay(), stay);
    EXPECT_EQ(canvas->GetChild(1), stay->transform());
    EXPECT_EQ(stay->transform()->localScale(), Vector3(1.0f));

    LogCapture log;
    Ref<Popup_Stay> nowhere;
    EXPECT_EQ(gui().OpenPopup(nowhere, "Popup_Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("no popup prefab at Popup/Popup_Nowhere"));
    EXPECT_EQ(canvas->childCount(), 2);
}

TEST_F(GUIManagerTest, ThePopupDialogRunsItsOkOnceAndItsCloseNever) {
    BootToRest();
    int oks = 0;
    Popup_Dialog* dialog = gui().ShowPopup_Dialog(
        "Weapons", "The weapon shop is coming soon.", [&] { ++oks; }, true);
    EXPECT_TRUE(dialog->obj_BtnCancel->activeSelf());
    EXPECT_EQ(dialog->txt_Content->text, "The weapon shop is coming soon.");
    dialog->BtnOk();
    dialog->BtnOk();  // a second press on a closed dialog runs nothing
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(dialog->isOpened);

    gui().ShowPopup_Dialog("Skins", "Soon.", [&] { ++oks; });
    EXPECT_FALSE(dialog->obj_BtnCancel->activeSelf());
    dialog->BtnClose();
    EXPECT_EQ(oks, 1);
}

// A popup slides the form's widgets out and back, the gold counter only when it does not keep it
// on screen, and nothing at all when it leaves the form alone.
TEST_F(GUIManagerTest, PopupsSlideTheFormWidgetsAsTheyAsk) {
    BootToRest();
    auto slide = [&](const char* name) {
        auto* tween = CreateUIObject(name, form().transform())->AddComponent<TweenPosition>();
        tween->duration = 0.3f;
        tween->SetFactor(1);  // shown
        tween->SetEnabled(false);
        return tween;
    };
    TweenPosition* a = slide("A");
    TweenPosition* b = slide("B");
    TweenPosition* gold = slide("Gold");
    form().twn_Pos = {a, b};
    form().twn_Pos_Gold = gold;

    struct Case {
        const char* name;
        bool isViewGold, isHireUIForm, showUIForm;
        float widgetsHidden, goldHidden, widgetsAfter, goldAfter;  // tween factors
    };
    const Case cases[] = {
        {"widgets and gold", false, false, true, 0, 0, 1, 1},
        {"gold stays on screen", true, false, true, 0, 1, 1, 1},
        {"the form left alone", false, true, true, 1, 1, 1, 1},
        {"closed without giving the form back", false, false, false, 0, 0, 0, 0},
    };
    Popup_Stay* popup = Stay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TweenPosition* t : {a, b, gold}) t->SetFactor(1);
        popup->isViewGold = c.isViewGold;
        popup->isHireUIForm = c.isHireUIForm;
        int closed = 0;
        popup->OnClosed = [&] { ++closed; };
        popup->Show();
        engine().RunFor(0.5);
        EXPECT_EQ(a->tweenFactor(), c.widgetsHidden);
        EXPECT_EQ(b->tweenFactor(), c.widgetsHidden);
        EXPECT_EQ(gold->tweenFactor(), c.goldHidden);
        popup->Close(c.showUIForm);
        popup->Close(c.showUIForm);
        EXPECT_EQ(closed, 1);
        engine().RunFor(0.5);
        EXPECT_EQ(a->tweenFactor(), c.widgetsAfter);
        EXPECT_EQ(gold->tweenFactor(), c.goldAfter);
    }
}

// --- the form switch ---

TEST_F(GUIManagerTest, ASecondSwitchIsIgnoredAndMovingBetweenArenasShowsNoFade) {
    RegisterArenaStandIns();
    Start();
    RunUntilFormShown();
    engine().RunFor(0.6);                      // there, and the overlay faded out
    ASSERT_EQ(SceneName(), "FormGamePlay_0");  // the start-up routing (the tutorial is skipped)
    EXPECT_TRUE(form().isOpened);              // at once: the gate is for the first form only
    EXPECT_EQ(GUIManager::formLast, FormUI::FormMainMenu);

    gui().ChangeForm(FormUI::FormGamePlay_1);
    EXPECT_TRUE(gui().isChangeForm);
    EXPECT_TRUE(gui().async);
    EXPECT_FALSE(gui().twn_FakeLoading->gameObject()->activeSelf());
    gui().ChangeForm(FormUI::FormGamePlay_2);
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormGamePlay_1");
    EXPECT_EQ(GUIManager::formLast, FormUI::FormGamePlay_0);
    EXPECT_TRUE(form().isOpened);
    EXPECT_FALSE(gui().twn_FakeLoading->gameObject()->activeSelf());  // never covered
    EXPECT_FALSE(gui().isChangeForm);                                 // the new manager starts clear
}

TEST_F(GUIManagerTest, AFormWithoutASceneLeavesTheSwitchFree) {
    LogCapture log;
    BootToRest();  // the start-up routing found no arena scene
    EXPECT_TRUE(
        log.Contains("GUIManager: the form FormGamePlay_0 (2) has no scene; staying on FormMainMenu"));
    EXPECT_TRUE(gui().formMainMenu);  // still the start-up scene
    EXPECT_FALSE(gui().isChangeForm);
    EXPECT_FALSE(gui().async);
    EXPECT_FALSE(gui().twn_FakeLoading->gameObject()->activeSelf());  // faded out, not back in

    RegisterStandIn(FormUI::FormGamePlay_2);
    gui().ChangeForm(FormUI::FormGamePlay_2);
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormGamePlay_2");
}

TEST_F(GUIManagerTest, ToAndFromVazodoReroTheLoadingScreenShowsAndTheLoadWaitsASecond) {
    RegisterArenaStandIns();
    RegisterStandIn(FormUI::FormZombieCity);
    Start();
    RunUntilFormShown();
    engine().RunFor(0.1);
    ASSERT_EQ(SceneName(), "FormGamePlay_0");
    GUIManager::isPause = true;
    gui().ChangeForm(FormUI::FormZombieCity);
    EXPECT_FALSE(GUIManager::isPause);
    EXPECT_TRUE(gui().obj_Loading->activeSelf());
    EXPECT_FALSE(gui().txt_Loading->text.empty());
    EXPECT_FLOAT_EQ(gui().timeBlock, 2.0f);
    engine().RunFor(0.95);
    EXPECT_EQ(SceneName(), "FormGamePlay_0");
    EXPECT_FALSE(gui().async);
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormZombieCity");

    gui().ChangeForm(FormUI::FormGamePlay_0);  // and back, the same way
    EXPECT_TRUE(gui().obj_Loading->activeSelf());
    engine().RunFor(0.95);
    EXPECT_EQ(SceneName(), "FormZombieCity");
    engine().RunFor(0.1);
    EXPECT_EQ(SceneName(), "FormGamePlay_0");
}

TEST_F(GUIManagerTest, TheLoadingScreenNeverRepeatsItsLastTipOrPictureOnTheFirstDraw) {
    BootToRest();
    const int tips = static_cast<int>(gm().listContentLoading.size());
    const int pictures = static_cast<int>(gui().obj_ListImageLoading.size());
    ASSERT_GT(tips, 1);
    ASSERT_EQ(pictures, 3);
    for (uint64_t seed : {3u, 11u, 2024u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        const int tip1 = Random::Range(0, tips), tip2 = Random::Range(0, tips);
        const int pic1 = Random::Range(0, pictures), pic2 = Random::Range(0, pictures);
        // Both first draws repeat the last choice: the second draws stand.
        Random::InitState(seed);
        gm().idContentLoading = tip1;
        gm().idImageLoading = pic1;
        gui().OpenLoading();
        EXPECT_EQ(gm().idContentLoading, tip2);
        EXPECT_EQ(gui().txt_Loading->text, gm().listContentLoading[tip2]);
        EXPECT_EQ(gm().idImageLoading, pic2);
        for (int i = 0; i < pictures; ++i) EXPECT_EQ(gui().obj_ListImageLoading[i]->activeSelf(), i == pic2);

        // A first draw that differs is kept, and the picture is drawn right after it.
        Random::InitState(seed);
        const int tip = Random::Range(0, tips), pic = Random::Range(0, pictures);
        Random::InitState(seed);
        gm().idContentLoading = (tip + 1) % tips;
        gm().idImageLoading = (pic + 1) % pictures;
        gui().OpenLoading();
        EXPECT_EQ(gm().idContentLoading, tip);
        EXPECT_EQ(gm().idImageLoading, pic);
    }
}

}  // namespace
}  // namespace vantorel
