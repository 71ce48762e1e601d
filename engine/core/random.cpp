/*
 * Expands a 64-bit seed into four 32-bit state words and steps them to produce raw 32-bit draws.
 * The integer, float and vector draws all build on that one step, so the order of calls decides
 * what a caller gets. Vector draws retry until a point fits and so use a varying number of steps.
 */
#include "engine/core/random.h"

#include <cmath>

namespace vantorel {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

Rng::Rng(uint64_t seed) {
    Seed(seed);
}

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would step to itself and yield nothing but zeros.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Rng::NextUInt() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Rng::Range(int min, int max) {
    // Equal bounds return without a draw, so the sequence does not advance.
    if (min == max) return min;
    bool flipped = max < min;
    // Range(5, 2) gives lo 3 and span 3, hence 3, 4 or 5; 64 bits hold spans an int cannot.
    int64_t lo = flipped ? static_cast<int64_t>(max) + 1 : min;
    int64_t span = flipped ? static_cast<int64_t>(min) - max : static_cast<int64_t>(max) - min;
    // Lemire's multiply-shift: unbiased enough for game draws, and never reaches the top.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * static_cast<uint64_t>(span);
    return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
}

float Rng::value() {
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Rng::Range(float min, float max) {
    // Dividing by the largest draw, not by 2^32, lets u reach exactly 1.
    double u = static_cast<double>(NextUInt()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

Vector2 Rng::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Rng::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Rng::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = glm::length(p);
        if (m > 1e-4f) return p / m;
    }
}

Rng& Random::rng() {
    static Rng r;
    return r;
}

}  // namespace vantorel
