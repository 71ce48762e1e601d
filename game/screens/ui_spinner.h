#pragma once

#include "engine/core/component.h"

namespace vantorel {

// Turns its UI object clockwise at a steady rate of real time, so a loading spinner keeps turning
// while the game is paused or a scene is loading.
class UiSpinner : public Component {
  public:
    float degreesPerSecond = 270.0f;

    void Update() override;

  private:
    float angle_ = 0.0f;  // degrees, kept in (-360, 0]
};

}  // namespace vantorel
