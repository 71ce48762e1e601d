/*
 * Maps paths to builder functions and runs them to make object trees. Instantiating a prefab
 * stamps the new root with its path; copying an object reads that stamp back and builds afresh
 * from the registry. A path must therefore be registered before it is loaded or copied.
 */
#include "engine/core/resources.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace vantorel {

namespace {
// Map nodes stay put, so pointers from Load survive later registrations, until ClearRegistry.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Prefab, std::less<>>& registry() {
    static std::map<std::string, Prefab, std::less<>> r;
    return r;
}
}  // namespace

void Resources::Register(const std::string& path, std::function<GameObject*()> builder) {
    // A repeated path overwrites the entry in place, so a Prefab pointer already handed out sees
    // the new builder.
    registry()[path] = Prefab{path, std::move(builder)};
}

const Prefab* Resources::Load(std::string_view path) {
    auto it = registry().find(path);
    if (it == registry().end()) {
        Log::Warning("Resource '{}' not found", path);
        return nullptr;
    }
    return &it->second;
}

bool Resources::Exists(std::string_view path) {
    return registry().find(path) != registry().end();
}

void Resources::ClearRegistry() {
    registry().clear();
}

static GameObject* Build(const Prefab* prefab, Transform* parent, const Vector3* position,
                         const Quaternion* rotation) {
    Engine* e = Engine::instance();
    if (!prefab || !prefab->build || !e) return nullptr;
    e->BeginConstruction();
    GameObject* root = prefab->build();
    if (root) {
        root->SetPrefabPath(prefab->path);
        // Parenting comes first, so the pose is set on a root already under its parent.
        if (parent) root->transform()->SetParent(parent, false);
        if (rotation) root->transform()->SetRotation(*rotation);
        if (position) root->transform()->SetPosition(*position);
    } else {
        Log::Error("Prefab '{}' built nothing", prefab->path);
    }
    e->EndConstruction();
    return root;
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    return Build(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    if (original->prefabPath().empty()) {
        Log::Error("Cannot copy '{}': it was not made from a prefab", original->name);
        return nullptr;
    }
    // Load gives null if the path is no longer registered, and Build then returns null too.
    return Instantiate(Resources::Load(original->prefabPath()), parent);
}

}  // namespace vantorel
