#pragma once

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/light.h"
#include "game/match/all_nodes.h"
#include "game/match/arena_layout.h"

namespace vantorel {

// What ArenaBuilder made of a layout: the static world of an arena scene and the nodes the match
// code reads. Everything lives in the scene it was built into and ends with it.
struct ArenaWorld {
    Ref<GameObject> root;    // "Arena": everything below it
    Ref<GameObject> ground;  // the painted ground; carries the NavMeshSurface
    Ref<Light> sun;
    Ref<AllNodes> allNodes;  // filled with the nodes below
    std::vector<Node_StartPlayer> startGroups;
    std::vector<Ref<Transform>> nodes_StartGame;
    std::vector<Ref<Transform>> nodes_MoveAI;
    std::vector<Ref<GameObject>> buildings;
    // Scene values the match code applies: the camera rig's framing, the sky for the camera's
    // background, and how many energy pickups to put on roaming points.
    ArenaCameraFraming camera;
    ArenaSky sky;
    int energyPickups = 0;
    std::optional<TutorialCourse> course;  // the tutorial's course (its arena only)
};

}  // namespace vantorel
