#pragma once

namespace vantorel {

// Whether a GL context is current on this thread. Headless runs never make one, and every
// GL call in the engine is skipped then.
class GLContext {
  public:
    static bool current();
    static void SetCurrent(bool current);
};

}  // namespace vantorel
