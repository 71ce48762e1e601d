/*
 * Turns elapsed time into a factor between 0 and 1, runs it through easing and the curve, and
 * hands the result to the subclass through OnUpdate. Enabling registers the tween with the tween
 * system and fixes its start time; disabling unregisters it and clears started_, while factor_ and
 * forward_ carry over to the next run. Tick then moves the factor, and Sample is the single route
 * by which a value gets applied.
 */
#include "engine/ui/tweener.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/tween_system.h"

namespace vantorel {

double Tweener::Now() const {
    Engine* e = Engine::instance();
    if (!e) return 0;
    return ignoreTimeScale ? e->time().unscaledTime : e->time().time;
}

void Tweener::Begin() {
    started_ = true;
    startTime_ = Now() + std::max(0.0f, delay);
}

void Tweener::OnEnable() {
    TweenSystem::Get().Add(this);
    if (!started_) Begin();
}

void Tweener::OnDisable() {
    if (TweenSystem* s = TweenSystem::Find()) s->Remove(this);
    started_ = false;
}

void Tweener::Play(bool forward) {
    forward_ = forward;
    if (!enabled()) {
        SetEnabled(true);  // OnEnable starts it (when the object is active)
    } else if (!started_) {
        Begin();
    }
}

void Tweener::ResetToBeginning() {
    // With started_ cleared, the next Play or Tick calls Begin, so a tween that is already enabled
    // waits out its delay again too.
    started_ = false;
    factor_ = forward_ ? 0.0f : 1.0f;
    Sample(factor_, false);
}

void Tweener::PlayForwardFromStart() {
    forward_ = true;
    ResetToBeginning();
    PlayForward();
}

void Tweener::PlayReverseFromEnd() {
    forward_ = false;
    ResetToBeginning();
    PlayReverse();
}

void Tweener::SetFactor(float factor) {
    factor_ = Mathf::Clamp01(factor);
    Sample(factor_, false);
}

void Tweener::Sample(float factor, bool finished) {
    float t = TweenCurve::ApplyEase(ease, Mathf::Clamp01(factor));
    OnUpdate(curve.Evaluate(t), finished);
}

void Tweener::Tick(double gameNow, float gameDt, double realNow, float realDt) {
    if (!started_) Begin();
    double now = ignoreTimeScale ? realNow : gameNow;
    float dt = ignoreTimeScale ? realDt : gameDt;
    if (now < startTime_) return;
    // Only the part of this frame after the delay ran out moves the tween.
    float step = static_cast<float>(std::min<double>(dt, now - startTime_));
    float sign = forward_ ? 1.0f : -1.0f;
    // Without a duration the factor lands on its end at once, and as the Loop and PingPong
    // branches need a positive duration, those styles finish here as well.
    if (duration <= 0.0f) {
        factor_ = forward_ ? 1.0f : 0.0f;
    } else {
        factor_ += sign * step / duration;
    }
    bool pastEnd = forward_ ? factor_ >= 1.0f : factor_ <= 0.0f;
    if (style == Style::Loop && duration > 0.0f) {
        // Subtracting the floor wraps both ways: 1.25 becomes 0.25 and, in reverse, -0.25 becomes
        // 0.75.
        if (factor_ > 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
        pastEnd = false;
    } else if (style == Style::PingPong && duration > 0.0f) {
        if (factor_ > 1.0f) {
            // The overshoot is reflected: 1.25 turns into 0.75, now heading down.
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            forward_ = false;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_ - std::floor(-factor_);
            forward_ = true;
        }
        pastEnd = false;
    }
    if (pastEnd) {
        factor_ = forward_ ? 1.0f : 0.0f;
        Sample(factor_, true);
        // Switching off comes before the handlers so that one of them can play this tween again;
        // in the other order that restart would be switched off.
        SetEnabled(false);
        onFinished.Invoke();
        return;
    }
    if (!forTheEyeOnly || Time::frameIsDrawn()) Sample(factor_, false);
}

}  // namespace vantorel
