#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/types.h"

namespace vantorel {

// What the arena nodes need to know of a fighter of the match: where it stands and whether it
// is alive. The combat code hands `GUIManager::listAllChar` over in this form (slot 0 always the
// player), through AllNodes::listAllChar or the span overloads below.
struct NodeFighter {
    Vector3 position{0.0f};
    int Hp = 0;  // hit points; above 0 means alive
};

// One start group of an arena: where the player starts and, around it, the start points of the
// other fighters of a match.
struct Node_StartPlayer {
    Ref<Transform> node_Player;
    std::vector<Ref<Transform>> node_Zombie;
};

// The designer-placed points of an arena scene: where fighters start a match, where dead fighters
// re-enter, and the roaming points that bots walk between and energy pickups lie on. One per
// arena scene; the arena builder fills the three lists.
//
// Every operation copes with short or damaged lists (destroyed nodes, too few groups or points):
// it never reads past a list, answers from what there is, and says so in the log. The arena
// validator makes sure the shipped arenas never need that.
class AllNodes : public Component {
  public:
    // The component of the arena scene open now; empty outside arena scenes.
    static inline Ref<AllNodes> Instance;

    std::vector<Ref<Transform>> nodes_MoveAI;     // roaming points; energy pickups lie on them too
    std::vector<Ref<Transform>> nodes_StartGame;  // start and re-entry points all over the arena
    std::vector<Node_StartPlayer> nodes_Player;   // the start groups

    // Index in nodes_StartGame of the last re-entry point handed out; -1 before the first.
    int idNodeRebornLast = -1;
    // The last roaming order made by getIDNodeMoveAI.
    std::vector<int> listIDNodeAI;

    // The fighters of the match, slot 0 the player; set by the match code. Empty = no fighters.
    std::function<std::vector<NodeFighter>()> listAllChar;

    void OnEnable() override;
    void OnDestroy() override;

    // The start points of a match: element 0 the player's, the rest the other fighters' in the
    // order they are used. Survival and Battle IO take one start group's points; Vazodo Rero adds
    // the arena's start points (`isReborn` orders them for the player's re-entry there).
    std::vector<Transform*> getNode_StartGame(bool isReborn);
    // Re-entry outside Vazodo Rero: the start point farthest from every living fighter, never the
    // one handed out last time.
    Transform* getNodeReborn(int idChar);
    Transform* getNodeReborn(int idChar, std::span<const NodeFighter> fighters);
    // Re-entry in Vazodo Rero: the player (idChar 0) at a random group's player point; anyone
    // else at a random start point 20 to 50 units from the player.
    Transform* getNodeReborn_ZombieCity(int idChar);
    Transform* getNodeReborn_ZombieCity(int idChar, std::span<const NodeFighter> fighters);
    // A fighter slot's roaming order: a permutation of the indices of nodes_MoveAI that depends
    // on idChar alone (-1 is the energy pickups' order). Also kept in listIDNodeAI.
    std::vector<int> getIDNodeMoveAI(int idChar);
    // One node of listNode chosen by its clearance: the distance to the first fighter of
    // listChar and to every living one. isFarthest takes the largest clearance (skipping
    // idNodeRebornLast); otherwise a random node with clearance in (minDistance_Base, 50).
    // Null only when listNode holds no live node.
    Transform* GetMinDistance(bool isFarthest, int minDistance_Base, std::span<const NodeFighter> listChar,
                              const std::vector<Ref<Transform>>& listNode, bool isSet_NodeRebornLast);

    // Clearances farther than this never count for a Vazodo Rero re-entry (units).
    static constexpr float kMaxRebornDistance = 50.0f;
    // Start groups Vazodo Rero draws from before day 6, and how many of the last groups it
    // leaves out from then on.
    static constexpr int kEarlyZombieGroups = 4;
    static constexpr int kLateGroupsLeftOut = 2;
    // Nearest start points moved to the end of the player's Vazodo Rero re-entry list.
    static constexpr int kNearestMovedLast = 5;

  private:
    std::vector<NodeFighter> Fighters() const;
    void StartGameModeArena(int group, std::vector<Transform*>& out);
    void StartGameZombieCity(const std::vector<int>& groups, int zombie_level, bool isReborn,
                             std::vector<Transform*>& out);
};

}  // namespace vantorel
