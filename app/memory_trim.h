#pragma once

#include "engine/core/engine_system.h"

namespace vantorel {

// Gives the memory a scene load freed back to the system. Loading an arena briefly needs a great
// deal (the nav-mesh bake, the ground painting, the old scene still alive while the new one is
// built); the C library keeps what was freed for later, so without this the window's footprint
// would stay at the highest point of every load. Desktop front ends only.
class MemoryTrim : public EngineSystem {
  public:
    void OnSceneLoaded(Scene& scene) override;
};

}  // namespace vantorel
