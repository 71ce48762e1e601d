/*
 * Interpolates an object's local scale linearly between two vectors, reading and writing the
 * transform directly without a cached copy.
 */
#include "engine/ui/tween_scale.h"

#include "engine/core/game_object.h"

namespace vantorel {

Vector3 TweenScale::value() const {
    return transform()->localScale();
}

void TweenScale::SetValue(const Vector3& v) {
    transform()->SetLocalScale(v);
}

void TweenScale::OnUpdate(float t, bool) {
    SetValue(from + (to - from) * t);
}

}  // namespace vantorel
