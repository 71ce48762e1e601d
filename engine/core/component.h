#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace vantorel {

class GameObject;
class Transform;
class Collider;

// Base of all behaviour attached to a game object. The engine calls, in this order:
//   Awake       once, when the component first exists on an active object (after a prefab or
//               scene builder has finished filling in its fields)
//   OnEnable    each time it becomes active and enabled (right after Awake the first time)
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate every fixed step (0.02 s of game time), before physics moves bodies and reports
//               triggers; OnTriggerEnter/Exit follow in the same step
//   Update      every frame; routines resume after all Updates
//   LateUpdate  every frame, after routines and navigation
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   once, at the end of the frame in which it was destroyed (if it was ever awake)
//   OnApplicationQuit when the app quits, before everything is destroyed
// Within one kind of callback components run in creation order, or by executionOrder() first
// when a component declares one (lower first).
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool isBeingDestroyed() const;
    int frameOrder() const { return order_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    // Runs the routine at once up to its first wait; it then resumes between frames. Returns a
    // handle that StopCoroutine takes; an empty handle if the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine& handle);
    void StopAllCoroutines();
    bool IsCoroutineRunning(const Coroutine& handle) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The app went to the background (true) or came back (false); desktop: window minimised.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Lower runs earlier within each kind of callback; read once when the component is added.
    virtual int executionOrder() const { return 0; }

    // The per-frame callbacks a component type overrides: the frame loop visits a component
    // only in the passes it has a callback for.
    enum Hook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };
    template <class T>
    static constexpr uint8_t HooksOf() {
        // &T::Update names the class that declares the Update T uses: Component itself when
        // nobody on the way down overrides it.
        using Base = void (Component::*)();
        uint8_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) m |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), Base>) m |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) m |= kLateUpdate;
        return m;
    }
    bool hasHook(Hook h) const { return (hooks_ & h) != 0; }

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;
    bool destroyPending_ = false;
    bool inFrameList_ = false;
    uint8_t hooks_ = kAllHooks;
    int order_ = 0;
};

}  // namespace vantorel

// Templates above are defined at the end of game_object.h, which needs Component complete.
#include "engine/core/game_object.h"
