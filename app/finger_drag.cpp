#include "app/finger_drag.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/input/input.h"

namespace vantorel {

void FingerDrag::Steer(InputState& input, Vector3 worldDirection) {
    Vector2 dir(worldDirection.x, worldDirection.z);
    const float len = glm::length(dir);
    if (len < 1e-3f) return;
    dir /= len;
    const float radius = 0.12f * static_cast<float>(std::min(Screen::width(), Screen::height()));
    if (!down_) {
        // The drag is measured from where the game saw the finger land, so it lands first.
        anchor_ = Vector2(Screen::width() * 0.5f, Screen::height() * 0.45f);
        input.PushPointerDown(anchor_);
        down_ = true;
        return;
    }
    input.PushPointerMove(anchor_ + dir * radius);
}

void FingerDrag::Lift(InputState& input) {
    if (!down_) return;
    input.PushPointerUp(input.pointerPosition);
    down_ = false;
}

}  // namespace vantorel
