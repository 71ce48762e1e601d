#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

class GameObject;
class Transform;

// The objects of one loaded scene. The engine keeps two: the active scene and the persistent one
// that holds what DontDestroyOnLoad kept.
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;
    // First active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    size_t objectCount() const { return objects_.size(); }

  private:
    friend class Engine;
    friend class GameObject;
    std::unique_ptr<GameObject> Take(GameObject* object);
    void Put(std::unique_ptr<GameObject> object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order, every object of the scene
};

}  // namespace vantorel
