#include "game/common/plugin_extension.h"

#include <chrono>
#include <cstdint>
#include <utility>

#include "engine/core/random.h"

namespace vantorel {

void PluginExtension::Shuffle(std::vector<int>& list, std::optional<int> seed) {
    // A generator of its own, so a seeded shuffle neither reads nor moves the game's Random.
    const uint64_t s =
        seed ? static_cast<uint64_t>(static_cast<int64_t>(*seed))
             : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Rng rng(s);
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        const int j = rng.Range(0, i + 1);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

}  // namespace vantorel
