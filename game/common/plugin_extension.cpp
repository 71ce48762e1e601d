#include "game/common/plugin_extension.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/ui/tweener.h"

namespace vantorel {

void PluginExtension::PlayAToZ(Tweener* tween) {
    if (tween) tween->PlayForwardFromStart();
}

void PluginExtension::PlayZToA(Tweener* tween) {
    if (tween) tween->PlayReverseFromEnd();
}

void PluginExtension::Shuffle(std::vector<int>& list, std::optional<uint64_t> seed) {
    Rng seeded(seed.value_or(0));
    Rng& rng = seed ? seeded : Random::rng();
    for (size_t i = list.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(rng.Range(0, static_cast<int>(i)));
        std::swap(list[i - 1], list[j]);
    }
}

}  // namespace vantorel
