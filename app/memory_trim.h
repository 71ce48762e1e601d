#pragma once

#include "engine/core/engine_system.h"

namespace vantorel {

// Gives the memory a scene load freed back to the system. Loading an arena briefly needs a great
// deal (the nav-mesh bake, the ground painting, the old scene still alive while the new one is
// built); the C library keeps what was freed for later, so without this the window's footprint
// would stay at the highest point of every load. Screens that come and go within a scene (a
// match's popups, its floating texts, the results' fireworks) leave holes too, so it also trims
// every five seconds (a trim takes under a millisecond, some 0.8 ms in a watched match). Desktop
// front ends only.
class MemoryTrim : public EngineSystem {
  public:
    void OnSceneLoaded(Scene& scene) override;
    void EndFrame() override;

  private:
    static constexpr int kEveryFrames = 300;
    int frames_ = 0;
};

}  // namespace vantorel
