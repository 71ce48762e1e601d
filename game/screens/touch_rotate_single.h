#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace vantorel {

// Turns a drag on the screen into the steering direction the player's fighter reads, once per
// physics step. The finger (the mouse on desktop) steers from where it went down; on desktop the
// arrow keys or W A S D, and a gamepad's left stick, steer the same way: held = the finger down,
// their direction = the drag. A press that began on the interface steers nothing.
class TouchRotateSingle : public Component {
  public:
    bool dragging = false;    // a touch is being followed
    Vector3 center{0.0f};     // screen position (pixels) where the touch began
    Vector3 direction{0.0f};  // current touch position minus center
    // The steering direction (direction.x, 0, direction.y); kept when the touch ends, zero until
    // the first drag.
    static inline Vector3 eulerRotation{0.0f};
    // The finger, a steering key or the stick is down in this physics step.
    static inline bool isHeld = false;

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    // Reads the input before the player's fighter acts on it in the same physics step.
    int executionOrder() const override { return -100; }

  private:
    bool fingerWasDown_ = false;
    bool hasPressedAt_ = false;
    Vector3 pressedAt_{0.0f};
};

}  // namespace vantorel
