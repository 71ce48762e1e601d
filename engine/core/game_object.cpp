/*
 * Keeps a node's active state and its components' callbacks in step with the transform tree.
 * SetActive works in two passes: RefreshActiveInHierarchy stores the new state down the subtree,
 * then PropagateActivation delivers Awake, OnEnable and OnDisable, so callbacks see settled flags.
 * Attach brings a single new component to the same state. Callbacks may re-enter these methods, so
 * flags such as awoken_ are set before a callback and the active state is read again after it. The
 * free functions go through the Engine instance and do nothing without one.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace vantorel {

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), transform_(this), scene_(scene) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the transform.
    components_.clear();
    ForgetLookups();
    const uint64_t version = transform_.version();
    transform_.DetachFromParent();
    std::vector<Transform*> orphans;
    orphans.swap(transform_.children_);
    for (Transform* c : orphans) {
        c->parent_ = nullptr;
        c->stamp_ += version;  // their versions stay as they were
        c->gameObject()->RefreshActiveInHierarchy();
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // then nothing below changes either
    activeInHierarchy_ = now;
    for (Transform* c : transform_.children_) c->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->order_ = raw->executionOrder();
    raw->hooks_ = hooks;
    if (transform_.watchedForLayout()) Transform::NoteLayoutChange();
    components_.push_back(std::move(c));
    // A cached null for this component's type would otherwise keep GetComponent from finding it.
    ForgetLookups();
    Engine* e = Engine::instance();
    if (e) e->OnComponentAttached(raw);
    // On an inactive object Awake waits for PropagateActivation, which finds awoken_ still false.
    if (constructing_ || !activeInHierarchy()) return;
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have changed any of this. If it calls SetActive(false) and then SetActive(true),
    // the nested propagation has already delivered OnEnable, and enableDelivered_ stops a second
    // one.
    if (raw->enabled_ && !raw->enableDelivered_ && activeInHierarchy() && !raw->destroyPending_) {
        raw->enableDelivered_ = true;
        raw->OnEnable();
        if (e) e->OnComponentEnabled(raw);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy_;
    activeSelf_ = value;
    if (transform_.watchedForLayout()) Transform::NoteLayoutChange();
    RefreshActiveInHierarchy();
    if (was != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

void GameObject::PropagateActivation(bool nowActive) {
    if (constructing_) return;
    Engine* e = Engine::instance();
    // Index loops: callbacks may add components or children; those added ones handle themselves.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (nowActive) {
            if (!activeInHierarchy()) break;  // a callback switched us off again
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enableDelivered_ && activeInHierarchy()) {
                c->enableDelivered_ = true;
                c->OnEnable();
                if (e) e->OnComponentEnabled(c);
            }
        } else {
            // Only a component that got OnEnable gets the matching OnDisable; its routines are
            // stopped either way.
            if (c->enableDelivered_) {
                c->enableDelivered_ = false;
                c->OnDisable();
            }
            if (e) e->routines().StopAll(c);
        }
    }
    // A copy, because callbacks may reparent children during the walk; the parent is checked again
    // below.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* t : kids) {
        GameObject* child = t->gameObject();
        if (t->parent() != &transform_ || !child->activeSelf_) continue;
        // A callback reversed the state, so this walk is out of date and ends.
        if (nowActive != activeInHierarchy()) break;
        child->PropagateActivation(nowActive);
    }
}

// Needs the active flags refreshed beforehand, since it only compares the stored one with the
// earlier state.
void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    Transform* p = transform_.parent();
    if (p && p->gameObject()->scene_ != scene_) {
        if (Engine* e = Engine::instance()) e->MoveToScene(this, p->gameObject()->scene_);
    }
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) PropagateActivation(now);
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
    Engine* e = Engine::instance();
    if (!e) return nullptr;
    Scene* scene = parent ? parent->gameObject()->scene() : &e->activeScene();
    return scene->CreateGameObject(std::move(name), parent);
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (Engine* e = Engine::instance()) e->QueueDestroy(object, delay);
}

void Destroy(Component* component) {
    if (!component) return;
    if (Engine* e = Engine::instance()) e->QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The root is what moves, so passing a child affects the tree it hangs in.
    if (Engine* e = Engine::instance()) e->MoveToPersistentScene(object->transform()->root()->gameObject());
}

}  // namespace vantorel
