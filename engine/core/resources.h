#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace vantorel {

class GameObject;
class Transform;

// A prefab: a builder registered under a resource path that makes a fresh object tree.
struct Prefab {
    std::string path;
    std::function<GameObject*()> build;  // creates the tree with CreateGameObject, returns its root
};

class Resources {
  public:
    static void Register(const std::string& path, std::function<GameObject*()> builder);
    // The prefab at `path`, or nullptr (with a warning) when none is registered.
    static const Prefab* Load(std::string_view path);
    static bool Exists(std::string_view path);
    static void ClearRegistry();
};

// Makes a live copy of a prefab. Its Awake/OnEnable run when the whole tree exists. With a parent,
// the prefab's own local pose is kept relative to the parent.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// A fresh copy of the prefab `original` was made from (fields changed at run time are not copied).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace vantorel
