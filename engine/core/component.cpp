/*
 * Connects a component to the object it is attached to and to the running engine. SetEnabled turns
 * a change of the flag into OnEnable or OnDisable and lets the engine queue a first Start, while
 * the routine calls pass straight to the current engine's runner. Without an engine those calls
 * start and stop nothing.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace vantorel {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_ && gameObject_->transform()->watchedForLayout()) Transform::NoteLayoutChange();
    // The new flag is kept even when no callback may run yet: Engine::Awaken reads enabled_ after
    // Awake, so a builder can switch a component off before it ever gets OnEnable.
    if (!gameObject_ || !awoken_ || destroyPending_ || gameObject_->constructing_) return;
    if (value && gameObject_->activeInHierarchy() && !enableDelivered_) {
        // Set before the callback, so that an OnEnable that disables its own component gets the
        // matching OnDisable.
        enableDelivered_ = true;
        OnEnable();
        if (Engine* e = Engine::instance()) e->OnComponentEnabled(this);
    } else if (!value && enableDelivered_) {
        enableDelivered_ = false;
        OnDisable();
    }
}

bool Component::isBeingDestroyed() const {
    return destroyPending_ || (gameObject_ && gameObject_->isBeingDestroyed());
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !isBeingDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

Coroutine Component::StartCoroutine(Routine routine) {
    Engine* e = Engine::instance();
    if (!e) return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
        Log::Warning("Routine not started: '{}' is inactive",
                     gameObject_ ? gameObject_->name : std::string("?"));
        return {};
    }
    return e->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine& handle) {
    if (Engine* e = Engine::instance()) e->routines().Stop(handle);
    handle = {};
}

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::instance()) e->routines().StopAll(this);
}

bool Component::IsCoroutineRunning(const Coroutine& handle) const {
    Engine* e = Engine::instance();
    return e && e->routines().IsRunning(handle);
}

}  // namespace vantorel
