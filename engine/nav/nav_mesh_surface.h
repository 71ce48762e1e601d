#pragma once

#include "engine/core/component.h"
#include "engine/core/types.h"
#include "engine/nav/nav_mesh_baker.h"

namespace vantorel {

// The walkable ground of a scene: a rectangle `size.x` by `size.z` at the height of `center`, in
// the object's space (its position, rotation and scale apply). The static solid colliders on
// `layerMask` that stand on it (arena buildings: MeshCollider boxes, BoxColliders marked static)
// are cut out when the nav mesh is baked. A scene's surfaces bake together, when the scene has
// loaded or when BuildNavMesh asks; the result is cached, so reloading an arena costs nothing.
class NavMeshSurface : public Component {
  public:
    Vector3 center{0.0f};
    Vector3 size{50.0f, 0.0f, 50.0f};
    int layerMask = ~0;
    // The first enabled surface's settings are the bake's.
    NavMeshBuildSettings settings;

    // Bakes the scene's nav mesh now (agents move onto the new mesh). False when nothing walkable
    // came out; the reason is logged.
    bool BuildNavMesh();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vantorel
