/*
 * Moves an object along the straight line between two points; worldSpace selects the same space
 * for reading and writing, so captured end points match.
 */
#include "engine/ui/tween_position.h"

#include "engine/core/game_object.h"

namespace vantorel {

Vector3 TweenPosition::value() const {
    return worldSpace ? transform()->position() : transform()->localPosition();
}

void TweenPosition::SetValue(const Vector3& v) {
    if (worldSpace)
        transform()->SetPosition(v);
    else
        transform()->SetLocalPosition(v);
}

void TweenPosition::OnUpdate(float t, bool) {
    SetValue(from + (to - from) * t);
}

}  // namespace vantorel
