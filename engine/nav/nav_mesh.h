#pragma once

#include <vector>

#include "engine/core/types.h"

namespace vantorel {

struct NavMeshHit {
    Vector3 position{0.0f};  // the point on the mesh
    float distance = 0.0f;   // from the point asked about
    bool hit = false;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    std::vector<Vector3> corners;  // start, the turns, end
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    float Length() const;
};

// Queries on the running engine's nav mesh (baked on first use when a surface asks for it).
class NavMesh {
  public:
    static constexpr int AllAreas = ~0;

    // The mesh point nearest `source` within `maxDistance` (units).
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
    // The shortest path over the mesh; Partial when the target cannot be reached (the path ends
    // at the nearest reachable point). False when either end is not on or near the mesh.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    // Bakes the scene's surfaces now; false when nothing walkable came out.
    static bool Bake();
    static bool isReady();
};

}  // namespace vantorel
