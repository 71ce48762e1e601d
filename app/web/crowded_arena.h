#pragma once

#include "engine/core/engine_system.h"

namespace vantorel {

// The frame-time page's crowd ("?fighters=20"): every arena the lobby loads is made ready for
// that many fighters on the field at once, before the player presses Play. The match itself is
// the game's own, played by touch or by the autopilot.
class CrowdedArena : public EngineSystem {
  public:
    explicit CrowdedArena(int fighters) : fighters_(fighters) {}
    void OnSceneLoaded(Scene& scene) override;

  private:
    int fighters_;
};

}  // namespace vantorel
