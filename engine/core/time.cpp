/*
 * Answers timing queries from the engine's TimeState, or from a static default one when there is
 * no engine. During a fixed step, both delta readings and the game time switch to fixed-step
 * values, while unscaledTime and the realtime readings do not.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace vantorel {

namespace {
const TimeState& ts() {
    static const TimeState none;
    Engine* e = Engine::instance();
    return e ? e->time() : none;
}
}  // namespace

float Time::deltaTime() {
    return ts().inFixedStep ? ts().fixedDeltaTime : ts().deltaTime;
}
float Time::unscaledDeltaTime() {
    return ts().inFixedStep ? ts().fixedDeltaTime : ts().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return ts().fixedDeltaTime;
}
float Time::fixedUnscaledDeltaTime() {
    return ts().fixedDeltaTime;
}
float Time::time() {
    // Around 100000 seconds a float moves in steps of about 0.008, so fine differences need
    // timeAsDouble.
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return ts().inFixedStep ? ts().fixedTime : ts().time;
}
float Time::unscaledTime() {
    return static_cast<float>(ts().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(ts().realtime);
}
double Time::realtimeSinceStartupAsDouble() {
    return ts().realtime;
}
float Time::timeScale() {
    return ts().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0; without an engine the call does nothing.
    if (Engine* e = Engine::instance()) e->time().timeScale = scale < 0.0f ? 0.0f : scale;
}
uint64_t Time::frameCount() {
    return ts().frameCount;
}
bool Time::frameIsDrawn() {
    Engine* e = Engine::instance();
    return e && e->drawsThisFrame();
}

bool Time::inFixedTimeStep() {
    return ts().inFixedStep;
}
float Time::maximumDeltaTime() {
    return ts().maximumDeltaTime;
}

}  // namespace vantorel
