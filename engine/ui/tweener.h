#pragma once

#include "engine/core/component.h"
#include "engine/ui/tween_curve.h"
#include "engine/ui/ui_event.h"

namespace vantorel {

// Base of the value tweens (alpha, position, scale). A tween moves its factor between 0 (from)
// and 1 (to) over `duration` seconds after `delay` seconds; the value applied is
// from + (to - from) * curve(ease(factor)). It runs while enabled: enabling plays it (in the
// direction last set), and a Once tween switches itself off when it reaches an end and then calls
// onFinished. It counts game time (so it stands still under time scale 0) unless ignoreTimeScale.
// The tween system ticks enabled tweens after LateUpdate (AfterLateUpdate, order 200). Being a
// component, a tween ends with its object.
//
// The two usual moves: "from the start, forwards" (PlayForwardFromStart: factor 0, play forward)
// and "from the end, backwards" (PlayReverseFromEnd: factor 1, play reverse).
class Tweener : public Component {
  public:
    enum class Style { Once, Loop, PingPong };

    float duration = 1.0f;  // seconds; 0 jumps straight to the end
    float delay = 0.0f;     // seconds before the factor starts moving, each time the tween starts
    Style style = Style::Once;
    Ease ease = Ease::Linear;
    TweenCurve curve;
    bool ignoreTimeScale = false;
    // The value matters only on screen (a floating text): frames that are not drawn move the
    // tween on but apply its value only when it ends.
    bool forTheEyeOnly = false;
    UIEvent<> onFinished;

    float tweenFactor() const { return factor_; }
    // Puts the tween at this factor (0..1) and applies the value at once.
    void SetFactor(float factor);
    // +1 while playing forwards, -1 backwards.
    int direction() const { return forward_ ? 1 : -1; }

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Reverses the direction and plays.
    void Toggle() { Play(!forward_); }
    // Back to the end it starts from in the current direction (factor 0 forwards, 1 backwards),
    // applied at once; the delay applies again at the next start.
    void ResetToBeginning();
    void PlayForwardFromStart();
    void PlayReverseFromEnd();

    // Applies the value for `factor` (eased and curved) without moving the tween.
    void Sample(float factor, bool finished);
    // The start and end values become the current value (subclasses).
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Advances by one frame; called by the tween system.
    void Tick(double gameNow, float gameDt, double realNow, float realDt);

  protected:
    virtual void OnUpdate(float value, bool finished) = 0;

  private:
    void Begin();
    double Now() const;

    float factor_ = 0.0f;
    bool forward_ = true;
    bool started_ = false;
    double startTime_ = 0;
};

}  // namespace vantorel
