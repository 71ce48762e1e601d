/*
 * Each builder creates an object in the running engine, so an Engine must exist before the first
 * call, and returns a pointer through which a test can adjust the result. The ground settings and
 * the agents use the same radius of 0.4, which fixes how far from a wall the tests expect an agent
 * to stay.
 */
#pragma once

// A small arena for the navigation tests: a square of walkable ground with buildings on it.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/mesh_collider.h"

namespace vantorel::testing {

inline NavMeshSurface* MakeGround(float halfWidth) {
    GameObject* g = CreateGameObject("Ground");
    auto* s = g->AddComponent<NavMeshSurface>();
    s->size = Vector3(2 * halfWidth, 0, 2 * halfWidth);
    s->settings.agentRadius = 0.4f;
    s->settings.cellSize = 0.15f;
    return s;
}

inline GameObject* MakeBuilding(const Vector3& center, const Vector3& size, float yaw = 0.0f) {
    GameObject* b = CreateGameObject("Building");
    b->tag = "MeshCollider";
    // The height of center is ignored: the object stands at y = 0 and its box is raised by half
    // its height, so a size.y of 3 covers 0 to 3.
    b->transform()->SetPosition(Vector3(center.x, 0, center.z));
    b->transform()->SetEulerAngles(Vector3(0, yaw, 0));
    b->AddComponent<MeshCollider>()->AddBox(Vector3(0, size.y * 0.5f, 0), size);
    return b;
}

inline NavMeshAgent* MakeAgent(const std::string& name, const Vector3& at, float speed = 3.0f) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = speed;
    // From rest a speed of 3 is reached in 0.075 s, so travel times come close to distance divided
    // by speed.
    a->acceleration = 40.0f;
    a->radius = 0.4f;
    return a;
}

inline Vector3 Pos(const Component* c) {
    return c->transform()->position();
}

// Height and yaw are ignored, so this suits unturned buildings only. A point exactly on the border
// counts as outside.
inline bool InsideFootprint(const Vector3& p, const Vector3& center, const Vector3& size,
                            float margin = 0.0f) {
    return std::abs(p.x - center.x) < size.x * 0.5f + margin &&
           std::abs(p.z - center.z) < size.z * 0.5f + margin;
}

}  // namespace vantorel::testing
