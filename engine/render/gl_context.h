#pragma once

#include <cstdint>

namespace vantorel {

// Whether a GL context is current on this thread. Headless runs never make one, and every
// GL call in the engine is skipped then.
class GLContext {
  public:
    static bool current();
    static void SetCurrent(bool current);
    // Changes each time a context is made current. GL names made under an earlier context are
    // dead; objects that cache names compare this and make fresh ones.
    static uint64_t generation();
    // Whether the context draws on the CPU (a software rasterizer): big textures and the shadow
    // map are then made smaller, since every texel costs memory and time there.
    static bool isSoftware();
    static void SetSoftware(bool software);
    // Whether a GL_RENDERER string names a software rasterizer.
    static bool IsSoftwareRenderer(const char* renderer);
};

}  // namespace vantorel
