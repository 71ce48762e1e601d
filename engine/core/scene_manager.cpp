/*
 * Keeps one process-wide table from scene name to builder and passes load requests on to the
 * engine. Both ways of loading check for an engine and then for a registered name before handing
 * over, so a scene has to be registered before it is requested.
 */
#include "engine/core/scene_manager.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vantorel {

namespace {
// Built on first use, so a scene can be registered from another file's static initialiser whatever
// the initialisation order.
std::map<std::string, SceneManager::Builder>& registry() {
    static std::map<std::string, SceneManager::Builder> r;
    return r;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder.
    registry()[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return registry().count(name) > 0;
}

// The pointer aims into the map. Later registrations do not move it, but ClearRegistry leaves it
// dangling.
const SceneManager::Builder* SceneManager::FindBuilder(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneManager::sceneNames() {
    std::vector<std::string> names;
    for (auto& [n, b] : registry()) names.push_back(n);
    return names;
}

void SceneManager::ClearRegistry() {
    registry().clear();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Engine* e = Engine::instance();
    if (!e) return nullptr;
    if (!HasScene(name)) {
        Log::Error("Scene '{}' is not registered; staying in the current scene", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(name);
    e->RequestSceneLoad(op);
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    Engine* e = Engine::instance();
    if (!e) return false;
    if (!HasScene(name)) {
        Log::Error("Scene '{}' is not registered; staying in the current scene", name);
        return false;
    }
    e->LoadSceneNow(name);
    return true;
}

Scene* SceneManager::GetActiveScene() {
    Engine* e = Engine::instance();
    return e ? &e->activeScene() : nullptr;
}

bool SceneManager::isLoadPending() {
    Engine* e = Engine::instance();
    return e && e->isSceneLoadPending();
}

}  // namespace vantorel
