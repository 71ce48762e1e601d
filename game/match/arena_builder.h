#pragma once

#include <optional>
#include <string>

#include "game/match/arena_world.h"

namespace vantorel {

class ArenaModels;
class Scene;
struct ArenaRequirements;

// Builds the static world of an arena from its layout, in the scene being built:
//   - the ground: one plane painted with streets, areas and contact shadows, and the
//     NavMeshSurface the nav mesh is baked from when the scene has loaded (cached, so a reload
//     costs nothing); the ground itself has no collider, and invisible static walls keep
//     fighters on it (and off the water);
//   - buildings: tagged "MeshCollider" on layer 13, with a static MeshCollider and a renderer
//     whose three materials are opaque white with the colours in their textures, so fading to
//     see-through white and back to opaque white restores them exactly; a building that can hide
//     the player also has a trigger volume on the ground behind it (as the match camera looks)
//     with a TransparentBuilding;
//   - props, with colliders tagged "MeshCollider" where fighters must not walk through;
//   - the nodes, named as in the layout, under an "AllNodes" object whose AllNodes lists them;
//   - the sun, and the scene's ambient light and fog.
class ArenaBuilder {
  public:
    static ArenaWorld Build(const ArenaLayout& layout, const ArenaModels& models, Scene& scene);

    // Loads assets/scenes/<name>.json with the shared models, checks it and builds it; none
    // (with the reason logged) when the layout is faulty: a scene builder then stops.
    static std::optional<ArenaWorld> LoadAndBuild(const std::string& name, Scene& scene,
                                                  const ArenaRequirements& requirements);

    static constexpr int kBuildingLayer = 13;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr float kBoundaryHeight = 6.0f;  // metres
    static constexpr float kBoundaryThickness = 2.0f;
};

}  // namespace vantorel
