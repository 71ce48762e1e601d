/*
 * Registers the obstacle with the NavMeshSystem while it is enabled; placing its body is left to
 * that system.
 */
#include "engine/nav/nav_mesh_obstacle.h"

#include "engine/nav/nav_mesh_system.h"

namespace vantorel {

void NavMeshObstacle::OnEnable() {
    if (NavMeshSystem* nav = NavMeshSystem::Get()) nav->Register(this);
}

void NavMeshObstacle::OnDisable() {
    if (NavMeshSystem* nav = NavMeshSystem::Find()) nav->Unregister(this);
}

}  // namespace vantorel
