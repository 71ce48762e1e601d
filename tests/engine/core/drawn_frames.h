#pragma once

#include "engine/core/engine_system.h"

namespace vantorel::testing {

// Stands in for a renderer on a window: the frames count as drawn (or not, when switched off),
// for tests of what only shows on screen.
class DrawnFrames : public EngineSystem {
  public:
    bool drawing = true;
    bool DrawsFrame() const override { return drawing; }
};

}  // namespace vantorel::testing
