#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace vantorel {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Children first, so no transform outlives its parent's bookkeeping.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(std::move(name), this);
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    // The engine hears of the object before SetParent runs, so the requested parent is not linked
    // yet at this point.
    if (Engine* e = Engine::instance()) e->OnObjectCreated(raw);
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform()->parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name == name && o->activeInHierarchy() && !o->isBeingDestroyed()) return o.get();
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    // Searched from the newest: what goes is mostly what came lately (thrown weapons, effects, a
    // fighter's pieces), and an object is in the list once, so either end finds the same entry.
    auto rit = std::find_if(objects_.rbegin(), objects_.rend(), [&](auto& p) { return p.get() == object; });
    if (rit == objects_.rend()) return nullptr;
    auto it = std::prev(rit.base());
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    return out;
}

void Scene::Put(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

}  // namespace vantorel
