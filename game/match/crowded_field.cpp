/*
 * Widens the choice of start points in two stages, first building one spare list for the arena and
 * then topping up each start group from it, before raising the fighter limit of the maps.
 */
#include "game/match/crowded_field.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh.h"
#include "game/match/all_nodes.h"
#include "game/match/game_manager.h"

namespace vantorel {

void CrowdedField::Prepare(GameManager& gm, int fighters) {
    if (AllNodes* nodes = AllNodes::Instance) {
        std::vector<Ref<Transform>> spare;
        for (const auto* list : {&nodes->nodes_StartGame, &nodes->nodes_MoveAI})
            for (const Ref<Transform>& point : *list) spare.push_back(point);
        const size_t arenaPoints = spare.size();
        // The size is fixed beforehand so that only original points are offset, never the new
        // ones. The +1 is the player: with 20 fighters and 12 arena points, at most 7 are added,
        // giving 19. Indexing matters too, since push_back may move the vector's storage.
        for (const Vector3 offset :
             {Vector3(2, 0, 0), Vector3(0, 0, 2), Vector3(-2, 0, 0), Vector3(0, 0, -2)})
            for (size_t i = 0; i < arenaPoints && static_cast<int>(spare.size()) + 1 < fighters; ++i) {
                NavMeshHit hit;
                if (!spare[i] || !NavMesh::SamplePosition(spare[i]->position() + offset, hit, 0.25f))
                    continue;
                GameObject* extra = CreateGameObject("CrowdStartPoint");
                extra->transform()->SetPosition(hit.position);
                spare.push_back(Ref<Transform>(extra->transform()));
            }
        for (Node_StartPlayer& group : nodes->nodes_Player)
            for (const Ref<Transform>& point : spare)
                if (static_cast<int>(group.node_Zombie.size()) + 1 < fighters)
                    group.node_Zombie.push_back(point);
    }
    for (auto& map : gm.listMap) map.maxAI = fighters;
}

}  // namespace vantorel
