/*
 * Drives coroutines hosted by components, and timer tasks, through an engine that is stepped by
 * hand. Each test builds its own Engine first, then a host object, starts routines through the
 * host and advances time with RunFor, RunFrame or RunFrames. The routines leave their progress in
 * counters, which the test reads between steps to tell how far they got. The time scale and the
 * scene registry are reached through static calls, so the tests that change them put them back
 * before they end.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/timer.h"

using namespace vantorel;

namespace {

struct Host : Component {
    int gameTicks = 0;
    int realTicks = 0;
    int steps = 0;
    bool finished = false;
    Routine CountGame() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            ++gameTicks;
        }
    }
    Routine CountReal() {
        for (;;) {
            co_await WaitForSecondsRealtime{0.1f};
            ++realTicks;
        }
    }
    Routine Steps() {
        ++steps;
        co_await NextFrame{};
        ++steps;
        co_await WaitForSeconds{1.0f};
        ++steps;
        finished = true;
    }
    // The raw pointer is kept across the wait, so the caller's int must outlive the routine.
    Routine Child(int* out) {
        co_await WaitForSeconds{0.2f};
        *out += 1;
    }
    Routine Parent(int* out) {
        co_await Child(out);
        co_await Child(out);
        *out += 10;
    }
};

TEST(Routines, GameTimeStandsStillUnderTimeScaleZeroWhileRealTimeRunsOn) {
    Engine e;
    Host* h = CreateGameObject("h")->AddComponent<Host>();
    h->StartCoroutine(h->CountGame());
    h->StartCoroutine(h->CountReal());
    e.RunFor(1.0);
    int game = h->gameTicks, real = h->realTicks;
    // Ten waits of 0.1 s fit into one second, but a wait can only end on a frame, and the
    // overshoot can cost a tick. Eight to ten are accepted.
    EXPECT_NEAR(game, 9, 1);
    EXPECT_NEAR(real, 9, 1);
    Time::SetTimeScale(0.0f);
    e.RunFor(1.0);
    EXPECT_EQ(h->gameTicks, game);
    EXPECT_NEAR(h->realTicks, real + 10, 1);
    // Restoring the scale shows that the frozen wait picks up again, and leaves normal time for
    // later tests.
    Time::SetTimeScale(1.0f);
    e.RunFor(0.5);
    EXPECT_GT(h->gameTicks, game);
}

TEST(Routines, RunAtOnceThenResumeBetweenFrames) {
    Engine e;
    Host* h = CreateGameObject("h")->AddComponent<Host>();
    Coroutine c = h->StartCoroutine(h->Steps());
    EXPECT_EQ(h->steps, 1) << "runs synchronously up to the first wait";
    EXPECT_TRUE(h->IsCoroutineRunning(c));
    // One frame satisfies NextFrame, and the routine then enters its one-second wait.
    e.RunFrame();
    EXPECT_EQ(h->steps, 2);
    // 0.95 s is still short of the one-second wait; the 0.1 s that follows brings it to 1.05 s.
    e.RunFor(0.95);
    EXPECT_EQ(h->steps, 2);
    e.RunFor(0.1);
    EXPECT_TRUE(h->finished);
    EXPECT_FALSE(h->IsCoroutineRunning(c));
}

TEST(Routines, StoppedMidWaitNeverResumes) {
    Engine e;
    Host* h = CreateGameObject("h")->AddComponent<Host>();
    Coroutine c = h->StartCoroutine(h->Steps());
    e.RunFrame();
    h->StopCoroutine(c);
    // StopCoroutine also clears the handle it is given, so the handle tests false afterwards.
    EXPECT_FALSE(c);
    e.RunFor(2.0);
    EXPECT_EQ(h->steps, 2);
    EXPECT_FALSE(h->finished);
}

TEST(Routines, EndWithTheirHostOrItsDeactivation) {
    Engine e;
    GameObject* go = CreateGameObject("h");
    Host* h = go->AddComponent<Host>();
    h->StartCoroutine(h->CountGame());
    e.RunFor(0.25);
    int ticks = h->gameTicks;
    // There is no frame between the two calls, so the routine has to end at the deactivation
    // itself and must not come back with the object.
    go->SetActive(false);
    go->SetActive(true);
    e.RunFor(0.5);
    EXPECT_EQ(h->gameTicks, ticks) << "deactivating the object ends its routines";
    EXPECT_EQ(e.routines().count(), 0u);

    GameObject* go2 = CreateGameObject("h2");
    Host* h2 = go2->AddComponent<Host>();
    h2->StartCoroutine(h2->CountGame());
    EXPECT_EQ(e.routines().count(), 1u);
    Destroy(go2);
    // The count is read only after a frame, which leaves room for the destruction to be carried
    // out during that frame.
    e.RunFrame();
    EXPECT_EQ(e.routines().count(), 0u);
    e.RunFor(0.5);  // nothing may touch the freed host
    // A disabled component keeps its routines, like the engine the game was designed for.
    h->StartCoroutine(h->CountGame());
    h->SetEnabled(false);
    e.RunFor(0.5);
    EXPECT_GT(h->gameTicks, ticks);
}

TEST(Routines, AwaitingARoutineRunsItToItsEnd) {
    Engine e;
    Host* h = CreateGameObject("h")->AddComponent<Host>();
    int out = 0;
    h->StartCoroutine(h->Parent(&out));
    e.RunFor(0.25);
    EXPECT_EQ(out, 1);
    e.RunFor(0.25);
    // Each child waits 0.2 s. After 0.5 s both have added 1 and the parent has added 10, which
    // gives 12.
    EXPECT_EQ(out, 12);
}

TEST(Routines, InactiveHostCannotStartOne) {
    Engine e;
    GameObject* go = CreateGameObject("h");
    Host* h = go->AddComponent<Host>();
    go->SetActive(false);
    EXPECT_FALSE(h->StartCoroutine(h->Steps()));
    // Not even the part before the first wait may run.
    EXPECT_EQ(h->steps, 0);
}

TEST(Timer, TaskDueWhileASceneLoadIsPendingIsDropped) {
    SceneManager::RegisterScene("Other", [](Scene&) {});
    Engine e;
    GameObject* go = CreateGameObject("h");
    // The host survives the scene change, so a second run that never comes cannot be put down to a
    // destroyed host.
    DontDestroyOnLoad(go);
    Host* h = go->AddComponent<Host>();
    int ran = 0;
    Timer::Schedule(h, 0.1f, [&] { ++ran; });
    e.RunFor(0.2);
    EXPECT_EQ(ran, 1);
    // The delay is a single frame at 60 frames per second, so that the task comes due while the
    // load requested next is still pending.
    Timer::Schedule(h, 1.0f / 60.0f, [&] { ++ran; });
    SceneManager::LoadSceneAsync("Other");
    e.RunFor(0.2);
    EXPECT_EQ(ran, 1) << "came due while the load was pending";
    SceneManager::ClearRegistry();
}

TEST(Timer, RoutineStoppingItselfIsSafe) {
    Engine e;
    GameObject* go = CreateGameObject("h");
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame{};
            gameObject()->SetActive(false);  // ends this routine at its next wait
            ++after;
            co_await NextFrame{};
            ++after;
        }
    };
    auto* s = go->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    e.RunFrames(5);
    // The first frame resumes Run, which deactivates its own object yet still goes on to its next
    // wait, so after becomes 1. The remaining frames would raise it to 2 if the routine were
    // resumed.
    EXPECT_EQ(s->after, 1);
}

}  // namespace

namespace {
struct Waiter : Component {
    bool done = false;
    float seconds = 1.0f;
    bool realTime = false;
    Routine Wait() {
        if (realTime)
            co_await WaitForSecondsRealtime{seconds};
        else
            co_await WaitForSeconds{seconds};
        done = true;
    }
};
}  // namespace

// A wait started outside the routine pass (before the first frame, or from a system hook or an
// Update) counts from the engine's clock now, not from where an earlier engine or frame left off.
TEST(Routines, WaitsStartedOutsideTheRoutinePassCountFromNow) {
    {
        // Runs in a scope of its own, so this engine is gone, with ten seconds on its clock,
        // before the next one is built.
        Engine earlier;
        earlier.RunFor(10.0);
    }
    for (bool realTime : {false, true}) {
        Engine engine;
        auto* w = CreateGameObject("w")->AddComponent<Waiter>();
        w->realTime = realTime;
        w->StartCoroutine(w->Wait());  // before any frame of this engine
        engine.RunFor(0.9);
        EXPECT_FALSE(w->done) << realTime;
        engine.RunFor(0.2);
        EXPECT_TRUE(w->done) << realTime;

        // Started between frames, after this engine's clock has moved on.
        engine.RunFor(5.0);
        // The second wait starts about 6.1 s into this engine's run. Counted from an older time it
        // would be over at once, and the check at 0.9 s would fail.
        w->done = false;
        w->StartCoroutine(w->Wait());
        engine.RunFor(0.9);
        EXPECT_FALSE(w->done) << realTime;
        engine.RunFor(0.2);
        EXPECT_TRUE(w->done) << realTime;
    }
}
