#include "game/screens/ui_spinner.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace vantorel {

void UiSpinner::Update() {
    // A negative turn about the screen's normal is clockwise on screen.
    angle_ = std::fmod(angle_ - degreesPerSecond * Time::unscaledDeltaTime(), 360.0f);
    // Only for the eye: turned on the frames that are drawn.
    if (Time::frameIsDrawn()) transform()->SetLocalEulerAngles({0.0f, 0.0f, angle_});
}

}  // namespace vantorel
