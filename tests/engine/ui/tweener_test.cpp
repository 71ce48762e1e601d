/*
 * Plays position, scale and alpha tweens on the fixture's virtual clock and compares what they
 * write with values worked out by hand. The position tests share a mover that goes from x 0 to x
 * 100 in one second; each starts it by an explicit call, steps the engine and reads the local
 * position back. A counter on the fixture, raised by the movers' finish listeners, shows whether
 * and how often a play ended.
 */
#include "engine/ui/tweener.h"

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/tween_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

class Tweens : public UIFixture {
  protected:
    TweenPosition* MakeMove(float delay = 0.5f) {
        GameObject* go = CreateGameObject("Mover");
        auto* t = go->AddComponent<TweenPosition>();
        // An enabled tween starts by itself, so it is switched off until the test calls a play
        // method.
        t->SetEnabled(false);  // placed in a scene without playing
        t->from = Vector3(0);
        t->to = Vector3(100, 0, 0);
        t->duration = 1.0f;
        t->delay = delay;
        t->onFinished.AddListener([this] { ++finished; });
        return t;
    }
    float X(TweenPosition* t) { return t->transform()->localPosition().x; }
    int finished = 0;
};

TEST_F(Tweens, ForwardWithDelayReachesKnownValues) {
    TweenPosition* t = MakeMove();
    engine().RunFrames(3);
    t->PlayForwardFromStart();
    EXPECT_FLOAT_EQ(X(t), 0);
    engine().RunFor(0.25);
    EXPECT_NEAR(X(t), 0, 1e-3);  // still waiting out the delay
    // 0.25 + 0.75 s less the 0.5 s delay is half the duration: x 50.
    engine().RunFor(0.75);
    EXPECT_NEAR(X(t), 50, 0.05);
    EXPECT_NEAR(t->tweenFactor(), 0.5f, 5e-4);
    engine().RunFor(1.0);
    EXPECT_FLOAT_EQ(X(t), 100);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(finished, 1);
    engine().RunFor(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(Tweens, BackwardFromTheEnd) {
    TweenPosition* t = MakeMove(0.0f);
    t->PlayReverseFromEnd();
    EXPECT_FLOAT_EQ(X(t), 100);
    engine().RunFor(0.25);
    EXPECT_NEAR(X(t), 75, 0.05);
    // Turning round mid-way goes back up from where it stands.
    t->PlayForward();
    // The climb from 75 needs 0.25 s. The reverse run that was cut short does not count as
    // finished.
    engine().RunFor(0.3);
    EXPECT_NEAR(X(t), 100, 0.05);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(t->direction(), 1);
}

TEST_F(Tweens, GameTimeStopsAtTimeScaleZeroUnlessIgnored) {
    TweenPosition* game = MakeMove(0.0f);
    TweenPosition* real = MakeMove(0.0f);
    real->ignoreTimeScale = true;
    Time::SetTimeScale(0.0f);
    game->PlayForwardFromStart();
    real->PlayForwardFromStart();
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(X(game), 0);
    EXPECT_NEAR(X(real), 50, 0.05);
    Time::SetTimeScale(1.0f);
    engine().RunFor(0.5);
    EXPECT_NEAR(X(game), 50, 0.05);
}

TEST_F(Tweens, DelayCountsGameTimeToo) {
    TweenPosition* t = MakeMove(0.5f);
    Time::SetTimeScale(0.0f);
    t->PlayForwardFromStart();
    engine().RunFor(2.0);
    EXPECT_FLOAT_EQ(X(t), 0);
    Time::SetTimeScale(1.0f);
    // Half a second of delay, then half of the move. Had the delay run down while time stood
    // still, x would be 100.
    engine().RunFor(1.0);
    EXPECT_NEAR(X(t), 50, 0.05);
}

TEST_F(Tweens, LoopAndPingPongStyles) {
    TweenPosition* loop = MakeMove(0.0f);
    loop->style = Tweener::Style::Loop;
    TweenPosition* ping = MakeMove(0.0f);
    ping->style = Tweener::Style::PingPong;
    loop->PlayForwardFromStart();
    ping->PlayForwardFromStart();
    // At 1.25 s the loop has restarted and stands at 0.25, while the ping-pong has turned and
    // stands at 0.75.
    engine().RunFor(1.25);
    EXPECT_NEAR(X(loop), 25, 0.05);
    EXPECT_NEAR(X(ping), 75, 0.05);
    EXPECT_TRUE(loop->enabled());
    EXPECT_EQ(finished, 0);
}

TEST_F(Tweens, EnablingPlaysAndScaleAndAlphaTargets) {
    Canvas* canvas = MakeCanvas();
    Image* img = ImageBox(canvas->transform(), {0, 0}, {10, 10});
    auto* fade = img->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.5f;
    auto* grow = img->gameObject()->AddComponent<TweenScale>();
    grow->from = Vector3(1);
    grow->to = Vector3(2);
    grow->ease = Ease::EaseOut;
    engine().RunFor(0.25);
    EXPECT_NEAR(img->color.a, 0.5f, 0.01f);
    // A quarter of the way the sine ease gives about 0.383, so the scale is 1.383.
    EXPECT_NEAR(img->transform()->localScale().x, 1 + std::sin(0.25f * 3.14159265f / 2), 0.01f);
    // With a canvas group on the object, the group's alpha is what fades.
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    fade->PlayReverseFromEnd();
    engine().RunFor(0.25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
}

TEST_F(Tweens, DieWithTheirObject) {
    TweenPosition* t = MakeMove(0.0f);
    t->PlayForwardFromStart();
    // Destroyed in mid-play, the mover must leave the system and never call its listener.
    Destroy(t->gameObject());
    engine().RunFrames(2);
    EXPECT_EQ(TweenSystem::Find()->count(), 0u);
    engine().RunFor(1.0);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace vantorel
