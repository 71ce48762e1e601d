#pragma once

#include <vector>

namespace vantorel {

// Easing applied to a tween's linear progress before its curve.
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut, BackOut };

// A designer's curve over 0..1: keys with in and out tangents, cubic Hermite between keys,
// constant outside them. The default is the straight line from (0, 0) to (1, 1).
class TweenCurve {
  public:
    struct Key {
        float time, value, inTangent, outTangent;
    };
    TweenCurve();
    explicit TweenCurve(std::vector<Key> keys);
    static TweenCurve Linear();
    static TweenCurve EaseInOut();
    // A pop: overshoots to `peak` at `peakTime` and settles at 1 (badges, countdown digits).
    static TweenCurve Punch(float peak = 1.2f, float peakTime = 0.6f);

    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

    static float ApplyEase(Ease ease, float t);

  private:
    std::vector<Key> keys_;
};

}  // namespace vantorel
