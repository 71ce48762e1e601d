/*
 * Turns a delay and a task into a coroutine run by the host component.
 */
#include "engine/core/timer.h"

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"

namespace vantorel {

namespace {
// Parameters are taken by value because the coroutine frame must own them after Schedule has
// returned.
Routine Delayed(float delay, bool realtime, std::function<void()> task) {
    if (realtime)
        co_await WaitForSecondsRealtime{delay};
    else
        co_await WaitForSeconds{delay};
    // Tested after the wait, so only a load pending at the due moment drops the task.
    if (SceneManager::isLoadPending()) co_return;
    if (task) task();
}
}  // namespace

Coroutine Timer::Schedule(Component* host, float delay, std::function<void()> task) {
    if (!host) return {};
    return host->StartCoroutine(Delayed(delay, false, std::move(task)));
}

Coroutine Timer::ScheduleRealtime(Component* host, float delay, std::function<void()> task) {
    if (!host) return {};
    return host->StartCoroutine(Delayed(delay, true, std::move(task)));
}

}  // namespace vantorel
