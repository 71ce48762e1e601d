/*
 * Adds the surface to the navigation system on enable and takes it off on disable, where Find
 * avoids creating a system during teardown.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/nav/nav_mesh_system.h"

namespace vantorel {

bool NavMeshSurface::BuildNavMesh() {
    NavMeshSystem* nav = NavMeshSystem::Get();
    return nav && nav->Bake();
}

void NavMeshSurface::OnEnable() {
    if (NavMeshSystem* nav = NavMeshSystem::Get()) nav->Register(this);
}

void NavMeshSurface::OnDisable() {
    if (NavMeshSystem* nav = NavMeshSystem::Find()) nav->Unregister(this);
}

}  // namespace vantorel
