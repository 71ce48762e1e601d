/*
 * Checks list shuffling, seeded and unseeded, and the playing of a tween in either direction.
 * Unseeded shuffles draw from the global Random state, so tests that depend on it set that state
 * first.
 */
#include "game/common/plugin_extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween_alpha.h"

namespace vantorel {
namespace {

// The numbers 0 to n - 1 in order, the known start that a shuffle is compared with.
std::vector<int> Iota(int n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(PluginExtension, ASeedGivesItsOwnOrderAndNoSeedFollowsTheGamesGenerator) {
    std::vector<int> a = Iota(20), b = Iota(20), c = Iota(20);
    PluginExtension::Shuffle(a, 42);
    PluginExtension::Shuffle(b, 42);
    PluginExtension::Shuffle(c, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Iota(20));  // the same numbers

    // Without a seed: the same --seed replays the same shuffles, and a seeded shuffle leaves the
    // game's generator where it was.
    Random::InitState(7);
    std::vector<int> first = Iota(20);
    PluginExtension::Shuffle(first);
    Random::InitState(7);
    // Sits between the reset and the second unseeded shuffle on purpose: if a seeded shuffle drew
    // from the shared generator, first and again would differ.
    std::vector<int> seededMeanwhile = Iota(5);
    PluginExtension::Shuffle(seededMeanwhile, 99);
    std::vector<int> again = Iota(20);
    PluginExtension::Shuffle(again);
    EXPECT_EQ(first, again);

    // Nothing to swap: both lists must come back unchanged.
    std::vector<int> empty, one{5};
    PluginExtension::Shuffle(empty, 1);
    PluginExtension::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
}

// Every order of three is equally likely (a shuffle that never leaves an item in place, or favours
// some orders, fails this).
TEST(PluginExtension, ShuffleMakesEveryOrderEquallyLikely) {
    // The fixed state makes the counts repeatable. 6000 shuffles over 6 orders give about 1000
    // each with a standard deviation near 29, so 150 is a wide margin.
    Random::InitState(2024);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v = Iota(3);
        PluginExtension::Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(PluginExtension, TweensPlayFromTheStartForwardsOrFromTheEndBackwards) {
    Engine engine;
    GameObject* canvas = CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = CreateUIObject("Fade", canvas->transform());
    Image* image = go->AddComponent<Image>();
    auto* tween = go->AddComponent<TweenAlpha>();
    tween->from = 0;
    tween->to = 1;
    tween->duration = 1;
    // Off, so that it does not move before it is told to play.
    tween->SetEnabled(false);

    PluginExtension::PlayAToZ(tween);
    // The start value shows at once, before a frame has run.
    EXPECT_FLOAT_EQ(image->color.a, 0);
    engine.RunFor(0.5);
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    // 1.1 seconds in all, past the duration of 1: the value stays at the end and does not
    // overshoot.
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 1);

    // Starts from the to value and runs down, so after a quarter of the time 0.75 is left.
    PluginExtension::PlayZToA(tween);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    engine.RunFor(0.25);
    EXPECT_NEAR(image->color.a, 0.75f, 0.05f);
    engine.RunFor(1);
    EXPECT_FLOAT_EQ(image->color.a, 0);

    PluginExtension::PlayAToZ(nullptr);  // nothing to play
    PluginExtension::PlayZToA(nullptr);
}

}  // namespace
}  // namespace vantorel
