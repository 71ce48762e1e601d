#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

// A small, fast generator (xoshiro128**) with a fixed algorithm, so the same seed gives the same
// draws on every machine and compiler. Integer ranges exclude the top; float ranges include
// both ends.
class Rng {
  public:
    explicit Rng(uint64_t seed = 0x5EED);
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // [min, max) for min < max; min when they are equal; (max, min] when max < min.
    int Range(int min, int max);
    // [min, max], both ends reachable.
    float Range(float min, float max);
    float value();  // [0, 1]
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();

  private:
    uint32_t s_[4];
};

// The game's one seedable generator.
class Random {
  public:
    static void InitState(uint64_t seed) { rng().Seed(seed); }
    static int Range(int min, int max) { return rng().Range(min, max); }
    static float Range(float min, float max) { return rng().Range(min, max); }
    static float value() { return rng().value(); }
    static Vector2 insideUnitCircle() { return rng().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return rng().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return rng().onUnitSphere(); }
    static Rng& rng();
};

}  // namespace vantorel
