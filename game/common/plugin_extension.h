#pragma once

#include <optional>
#include <vector>

namespace vantorel {

// Small helpers shared by the game's subsystems.
class PluginExtension {
  public:
    // Fisher–Yates shuffle of `list` in place. With a seed the order depends on the seed alone
    // (the same seed always gives the same order for the same list, on every machine); without
    // one the generator is seeded from the clock.
    static void Shuffle(std::vector<int>& list, std::optional<int> seed = std::nullopt);
};

}  // namespace vantorel
