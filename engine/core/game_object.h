#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace vantorel {

class Component;
class Scene;
class Engine;

// A node of a scene: name, tag, layer, active flag, a transform and components. Owned by its
// scene; create with CreateGameObject or Scene::CreateGameObject, remove with Destroy.
class GameObject : public Object {
  public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // This object and every ancestor active. Kept up to date as flags and parents change, so
    // asking costs nothing (the frame loop asks for every component in every pass).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enables or disables this object and, through it, its subtree: OnEnable/OnDisable run at once,
    // and routines hosted by objects that become inactive end.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isBeingDestroyed() const { return destroyPending_; }
    // Resource path of the prefab this object was instantiated from ("" if none).
    const std::string& prefabPath() const { return prefabPath_; }
    void SetPrefabPath(std::string path) { prefabPath_ = std::move(path); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), Component::HooksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Lookups repeat every frame (layout, hit tests) and a dynamic_cast that fails costs
        // string compares, so each answer, found or not, is kept until the components change.
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
                found = t;
                break;
            }
        lookups_.push_back({key, found});
        return found;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    }
    // Depth-first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (Transform* c : transform_.children())
            c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class Scene;
    void Attach(std::unique_ptr<Component> c, uint8_t hooks);
    void OnParentChanged(bool wasActiveInHierarchy);
    // Recomputes activeInHierarchy from the own flag and the parent's, and down the subtree as
    // far as it changed. Called whenever the flag or the parent changes.
    void RefreshActiveInHierarchy();
    // Delivers enable/disable to this subtree after its activeInHierarchy changed.
    void PropagateActivation(bool nowActive);

    Transform transform_;
    Scene* scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool constructing_ = false;  // made inside a construction that has not ended yet
    std::string prefabPath_;
    std::vector<std::unique_ptr<Component>> components_;
    // GetComponent's answers by type; cleared whenever a component is added or leaves.
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
    void ForgetLookups() const { lookups_.clear(); }
};

// Creates an object in the active scene (or under `parent`, in the parent's scene).
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
// Removes an object (with its subtree) or a component at the end of the frame, or after `delay`
// seconds of game time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace vantorel

namespace vantorel {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
}  // namespace vantorel
