#pragma once

#include "engine/core/types.h"

namespace vantorel {

class InputState;

// A finger steering the fighter as a person's does: it lands a little below the middle of the
// screen, and from the next frame on drags from there toward where to run (screen up is world
// forward); lifting it lets the fighter stand and throw.
class FingerDrag {
  public:
    // Steers toward the world direction (its y is ignored); the first call only lands the finger.
    void Steer(InputState& input, Vector3 worldDirection);
    void Lift(InputState& input);
    bool down() const { return down_; }

  private:
    bool down_ = false;
    Vector2 anchor_{0.0f};
};

}  // namespace vantorel
