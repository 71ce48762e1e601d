/*
 * Sets up objects for physics tests: each helper creates a named game object, places it, adds one
 * physics component and returns a pointer for further tuning. Several TriggerLog components can
 * share one vector. Its order is then the order in which the callbacks ran across the scene.
 */
#pragma once

// Small scene helpers shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace vantorel::testing {

// Writes every trigger event its object receives into a shared log, as "self+other" for an
// enter and "self-other" for an exit, with the frame it came in.
class TriggerLog : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Write('+', other); }
    void OnTriggerExit(Collider& other) override { Write('-', other); }

  private:
    void Write(char kind, Collider& other) {
        // The name is that of the object holding the other collider, so a trigger on a child is
        // logged under the child, as in "Leader+Blade".
        log->push_back(gameObject()->name + kind + other.gameObject()->name);
    }
};

// The box is centred on the object and size is its full extent: centre x 2.5 with width 1 spans x
// 2 to 3.
inline GameObject* MakeWall(const std::string& name, const Vector3& center, const Vector3& size,
                            int layer = 0) {
    GameObject* go = CreateGameObject(name);
    go->tag = "MeshCollider";
    go->layer = layer;
    go->transform()->SetPosition(center);
    go->AddComponent<MeshCollider>()->AddBox(Vector3(0.0f), size);
    return go;
}

// The centre sits 1 above the object and the height is 2, so the shape reaches from feet to 2
// above.
inline CharacterController* MakeMover(const std::string& name, const Vector3& feet) {
    GameObject* go = CreateGameObject(name);
    go->tag = "Player";
    go->transform()->SetPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    cc->radius = 0.5f;
    cc->height = 2.0f;
    cc->center = Vector3(0, 1, 0);
    return cc;
}

template <class T>
T* MakeCollider(const std::string& name, const Vector3& at, bool trigger,
                std::vector<std::string>* log = nullptr) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetPosition(at);
    T* c = go->AddComponent<T>();
    c->isTrigger = trigger;
    if (log) go->AddComponent<TriggerLog>()->log = log;
    return c;
}

}  // namespace vantorel::testing
