#include "engine/ui/tween_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/tweener.h"
#include "engine/ui/ui_system.h"

namespace vantorel {

TweenSystem& TweenSystem::Get() {
    if (TweenSystem* s = Find()) return *s;
    UISystem::Get();
    return *Find();
}

TweenSystem* TweenSystem::Find() {
    Engine* e = Engine::instance();
    return e ? e->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::Add(Tweener* t) {
    if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) tweens_.push_back(t);
}

void TweenSystem::Remove(Tweener* t) {
    std::erase(tweens_, t);
}

void TweenSystem::AfterLateUpdate(float) {
    Engine* e = Engine::instance();
    if (!e || tweens_.empty()) return;
    const TimeState& ts = e->time();
    // Finishing tweens switch off and their handlers may start others: tick a snapshot, skipping
    // the ones that left the list meanwhile.
    std::vector<Tweener*> snapshot = tweens_;
    for (Tweener* t : snapshot) {
        if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) continue;
        if (!t->isActiveAndEnabled() || t->isBeingDestroyed()) continue;
        t->Tick(ts.time, ts.deltaTime, ts.unscaledTime, ts.unscaledDeltaTime);
    }
}

}  // namespace vantorel
