#pragma once

namespace vantorel {

class GameManager;

// A fuller field than an arena is laid out for: `fighters` on the field at once (the player
// included) on every map of the loaded arena. A start group has fewer points than that, so every
// group also lends the arena's start and roaming points and, past those, walkable points two
// metres beside them. For the stress matches of the benchmarks and the web build's frame-time
// page; call it once the arena is loaded and before its match starts.
class CrowdedField {
  public:
    static void Prepare(GameManager& gm, int fighters);
};

}  // namespace vantorel
