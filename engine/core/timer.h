#pragma once

#include <functional>

#include "engine/core/routine.h"

namespace vantorel {

class Component;

// Delayed tasks bound to a host component.
class Timer {
  public:
    // Runs `task` after `delay` seconds of game time, as a routine of `host` (so it ends with the
    // host's object). The task is dropped if a scene load is pending when it comes due.
    static Coroutine Schedule(Component* host, float delay, std::function<void()> task);
    // Same, counting real time (runs on through a pause).
    static Coroutine ScheduleRealtime(Component* host, float delay, std::function<void()> task);
};

}  // namespace vantorel
