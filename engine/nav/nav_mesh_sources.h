#pragma once

#include <vector>

#include "engine/nav/nav_mesh_baker.h"

namespace vantorel {

class NavMeshSurface;
class Collider;

// Gathers what a bake needs from the scene: the surfaces' ground rectangles and the footprints of
// the static solid colliders that stand on them.
class NavMeshSources {
  public:
    static NavMeshBuildInput Collect(const std::vector<NavMeshSurface*>& surfaces,
                                     const std::vector<Collider*>& colliders);
    // The convex outline (x, z) of a set of points: anticlockwise, without collinear points.
    static std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
};

}  // namespace vantorel
