#pragma once

#include <cstdint>

namespace vantorel {

// Frame timing, as the game reads it. Inside FixedUpdate and the physics step, deltaTime is the
// fixed step and time is the fixed-step time.
class Time {
  public:
    static float deltaTime();          // seconds of game time this frame (scaled)
    static float unscaledDeltaTime();  // seconds of real time this frame (clamped)
    static float fixedDeltaTime();     // 0.02 s
    static float fixedUnscaledDeltaTime();
    static float time();  // game seconds since start
    static float unscaledTime();
    static double timeAsDouble();
    static float realtimeSinceStartup();  // real seconds since start, never paused
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 pauses game time, routines on game time and fixed steps
    static uint64_t frameCount();
    static bool inFixedTimeStep();
    // Whether this frame will be drawn (never headless): presentation-only work may skip the
    // frames that are not, and catch up on the next one that is.
    static bool frameIsDrawn();
    static float maximumDeltaTime();  // frame times above this are clamped (a stall, a pause)
};

// The numbers behind Time, owned by the engine.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace vantorel
