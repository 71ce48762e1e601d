/*
 * Shapes a tween's progress in two independent ways: fixed easing formulas in ApplyEase, and key
 * curves that Evaluate interpolates. The keys are put in time order on construction, and Evaluate
 * depends on that.
 */
#include "engine/ui/tween_curve.h"

#include <algorithm>
#include <cmath>

namespace vantorel {

TweenCurve::TweenCurve() : keys_{{0, 0, 1, 1}, {1, 1, 1, 1}} {}

TweenCurve::TweenCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

TweenCurve TweenCurve::Linear() {
    return TweenCurve();
}

TweenCurve TweenCurve::EaseInOut() {
    return TweenCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

TweenCurve TweenCurve::Punch(float peak, float peakTime) {
    return TweenCurve({{0, 0, 0, 0}, {peakTime, peak, 0, 0}, {1, 1, 0, 0}});
}

// Times outside the keys return the end values, so the search below always finds a key on both
// sides of t. Without keys, t passes through unchanged.
float TweenCurve::Evaluate(float t) const {
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes in value per unit of time, hence the scaling by dt. EaseInOut at 0.25
    // has zero tangents and h01 = 0.15625, which is the result.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {
// Four parabolas that meet at height 1, with low points at 0, 0.75, 0.9375 and 0.984375. The
// result is 0 at t = 0 and 1 at t = 1.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float TweenCurve::ApplyEase(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseIn:
            return 1.0f - std::sin(0.5f * kPi * (1.0f - t));
        case Ease::EaseOut:
            return std::sin(0.5f * kPi * t);
        case Ease::EaseInOut:
            return t - std::sin(2.0f * kPi * t) / (2.0f * kPi);
        case Ease::BounceIn:
            // Plays the other bounce backwards and upside down, so it still runs from 0 to 1.
            return 1.0f - BounceOut(1.0f - t);
        case Ease::BounceOut:
            return BounceOut(t);
        case Ease::BackOut: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace vantorel
