/*
 * Forwards static mesh queries to the NavMeshSystem and reports failure when there is none, so
 * callers need not look the system up themselves.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/core/mathf.h"
#include "engine/nav/nav_mesh_system.h"

namespace vantorel {

// Sums the straight stretches between neighbouring corners; a path with fewer than two corners has
// length 0.
float NavMeshPath::Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) total += Vec3::Distance(corners[i - 1], corners[i]);
    return total;
}

// The mesh has one walkable area, so every area mask that includes it (bit 0) sees all of it.
bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    // Reset before the checks, so an early false return does not leave an older answer in `hit`.
    hit = NavMeshHit{};
    NavMeshSystem* nav = NavMeshSystem::Find();
    if (!nav || !(areaMask & 1)) return false;
    return nav->SamplePosition(source, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path = NavMeshPath{};
    NavMeshSystem* nav = NavMeshSystem::Find();
    if (!nav || !(areaMask & 1)) return false;
    return nav->CalculatePath(source, target, path);
}

bool NavMesh::Bake() {
    NavMeshSystem* nav = NavMeshSystem::Get();
    return nav && nav->Bake();
}

bool NavMesh::isReady() {
    NavMeshSystem* nav = NavMeshSystem::Find();
    return nav && nav->EnsureReady();
}

}  // namespace vantorel
