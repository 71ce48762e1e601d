#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vantorel {

class Tweener;

// Small helpers the screens and the match share.
class PluginExtension {
  public:
    // Puts the tween at its start and plays it forwards ("A to Z"); a null tween is ignored.
    static void PlayAToZ(Tweener* tween);
    // Puts the tween at its end and plays it backwards ("Z to A"); a null tween is ignored.
    static void PlayZToA(Tweener* tween);

    // Fisher–Yates shuffle in place. With a seed the order depends on the seed alone (same seed,
    // same order); without one the draws come from the game's seeded generator (Random), so a
    // match replayed with the same --seed shuffles the same way.
    static void Shuffle(std::vector<int>& list, std::optional<uint64_t> seed = std::nullopt);
};

}  // namespace vantorel
