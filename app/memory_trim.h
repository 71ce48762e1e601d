#pragma once

#include "engine/core/engine_system.h"

namespace vantorel {

// Gives the memory a scene load freed back to the system. Loading an arena briefly needs a great
// deal (the nav-mesh bake, the ground painting, the old scene still alive while the new one is
// built); the C library keeps what was freed for later, so without this the window's footprint
// would stay at the highest point of every load. Screens that come and go within a scene (a
// match's popups, its floating texts, the results' fireworks) leave holes too, so it also trims
// every five seconds (a trim takes under a millisecond, some 0.8 ms in a watched match). The
// first seconds of a scene free the most (the first uploads and the driver's shader builds for
// what the scene draws), so for those it trims four times a second. At each scene load and every
// five seconds, the pictures that were not drawn since the last time let their GL copies go
// (Texture::ReleaseIdle: the software rasterizer keeps those in the heap); they are painted
// again when next drawn. Desktop front ends only.
class MemoryTrim : public EngineSystem {
  public:
    void OnSceneLoaded(Scene& scene) override;
    void EndFrame() override;

  private:
    static constexpr int kEveryFrames = 300;
    static constexpr int kSettlingFrames = 300;
    static constexpr int kEverySettlingFrames = 15;
    int frames_ = 0;
    int sinceLoad_ = 0;
};

}  // namespace vantorel
