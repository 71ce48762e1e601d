/*
 * Chooses where fighters start, re-enter and roam, from the point lists of the arena scene.
 * getNode_StartGame reads mode and progress from the save record, picks a start group and lets one
 * of two helpers append the player's point, then the others'. Re-entry takes the fighters from
 * listAllChar or from a span and leaves the choice to GetMinDistance, except for the player in the
 * zombie mode. GetMinDistance can store its pick in idNodeRebornLast, which the next farthest
 * search skips.
 */
#include "game/match/all_nodes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"

namespace vantorel {

namespace {

constexpr int kModeZombieCity = 2;
constexpr int kZombiePointsPicked = 2;
constexpr int kFirstMatchesInGroupZero = 2;  // finished matches below this start in group 0
constexpr int kEarlyZombieDays = 5;          // zombie_level below this draws from the first groups

// A random order drawn from the game's generator, so a replayed match starts the same way.
template <class T>
void ShuffleWithRandom(std::vector<T>& list) {
    // Each slot, from the last down, is swapped with a random one at or before it; i + 1 lets an
    // element stay in place. The size is cast before the subtraction, so an empty list gives -1
    // and the loop does not run.
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        const int j = Random::Range(0, i + 1);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

// Adds to what out already holds and drops destroyed nodes, so callers can use the pointers
// without a null check.
void AppendLive(const std::vector<Ref<Transform>>& from, std::vector<Transform*>& out) {
    for (const Ref<Transform>& r : from)
        if (Transform* t = r.get()) out.push_back(t);
}

// The defaults serve when no record is loaded: no finished match and a mode other than
// kModeZombieCity, which leads to the first usable start group.
struct SaveView {
    int playTime = 0;
    int idMode = 1;
    int zombie_level = 0;
};

SaveView ReadSave() {
    SaveView v;
    if (const std::shared_ptr<GameSave>& s = DataLoader::gameSave) {
        v.playTime = s->playTime;
        v.idMode = s->idMode;
        v.zombie_level = s->zombie_level;
    } else {
        Log::Warning("AllNodes: no save record loaded; starting as a new player in Survival");
    }
    return v;
}

}  // namespace

void AllNodes::OnEnable() {
    Instance = this;
}

void AllNodes::OnDestroy() {
    // The next arena's component may have set Instance before this one is destroyed; the test
    // keeps that newer reference.
    if (Instance.get() == this) Instance = nullptr;
}

std::vector<NodeFighter> AllNodes::Fighters() const {
    // Calling an empty std::function throws, so an unset callback is answered as a match without
    // fighters.
    if (!listAllChar) return {};
    return listAllChar();
}

void AllNodes::StartGameModeArena(int group, std::vector<Transform*>& out) {
    const Node_StartPlayer& g = nodes_Player[static_cast<size_t>(group)];
    Transform* player = g.node_Player.get();
    out.push_back(player);
    std::vector<Transform*> zombies;
    AppendLive(g.node_Zombie, zombies);
    ShuffleWithRandom(zombies);
    out.insert(out.end(), zombies.begin(), zombies.end());
}

void AllNodes::StartGameZombieCity(const std::vector<int>& groups, int zombie_level, bool isReborn,
                                   std::vector<Transform*>& out) {
    const int count = static_cast<int>(groups.size());
    // With 8 groups, zombie_level 4 draws from the first 4 and zombie_level 5 from the first 8 - 2
    // = 6. With 2 groups the late rule gives 0, and the check below falls back to all of them.
    int choices =
        zombie_level < kEarlyZombieDays ? std::min(kEarlyZombieGroups, count) : count - kLateGroupsLeftOut;
    if (choices < 1) {
        Log::Warning("AllNodes: {} start groups are too few for Vazodo Rero day {}; drawing from all", count,
                     zombie_level + 1);
        choices = count;
    }
    const Node_StartPlayer& g =
        nodes_Player[static_cast<size_t>(groups[static_cast<size_t>(Random::Range(0, choices))])];
    Transform* player = g.node_Player.get();
    out.push_back(player);

    std::vector<Transform*> zombies;
    AppendLive(g.node_Zombie, zombies);
    ShuffleWithRandom(zombies);
    // Cutting after the shuffle makes the kept pair a random one; a shorter list stays whole.
    if (zombies.size() > static_cast<size_t>(kZombiePointsPicked)) zombies.resize(kZombiePointsPicked);
    out.insert(out.end(), zombies.begin(), zombies.end());

    // The arena's start points, without those that are the two points just picked.
    std::vector<int> rest;
    for (size_t i = 0; i < nodes_StartGame.size(); ++i) {
        Transform* t = nodes_StartGame[i].get();
        if (!t) continue;
        bool picked = false;
        // Names are compared because ArenaBuilder creates separate objects for group points and
        // arena start points, so their pointers would not match.
        for (Transform* z : zombies) picked = picked || z->gameObject()->name == t->gameObject()->name;
        if (!picked) rest.push_back(static_cast<int>(i));
    }
    ShuffleWithRandom(rest);
    if (isReborn) {
        // Nearest last: the player re-enters away from where the zombies gather.
        const Vector3 from = player->position();
        auto whole = [&](int i) {
            return static_cast<int>(
                Vec3::Distance(nodes_StartGame[static_cast<size_t>(i)]->position(), from));
        };
        // Distances are compared in whole units and the sort is stable, so points at 12.2 and 12.9
        // tie and keep their shuffled order. The rotation then puts the first five behind the
        // rest: eight points sorted as 0 to 7 end up as 5, 6, 7, 0, 1, 2, 3, 4.
        std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) { return whole(a) < whole(b); });
        const size_t nearest = std::min(rest.size(), static_cast<size_t>(kNearestMovedLast));
        std::rotate(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(nearest), rest.end());
    }
    for (int i : rest) out.push_back(nodes_StartGame[static_cast<size_t>(i)].get());
}

std::vector<Transform*> AllNodes::getNode_StartGame(bool isReborn) {
    std::vector<Transform*> out;
    // A group whose player point is gone cannot start anyone; the others keep their order.
    std::vector<int> groups;
    for (size_t i = 0; i < nodes_Player.size(); ++i)
        if (nodes_Player[i].node_Player) groups.push_back(static_cast<int>(i));
    if (groups.empty()) {
        Log::Warning("AllNodes: the arena has no start group; using its start points instead");
        AppendLive(nodes_StartGame, out);
        return out;
    }
    const SaveView save = ReadSave();
    if (save.idMode == kModeZombieCity) {
        StartGameZombieCity(groups, save.zombie_level, isReborn, out);
    } else {
        // pick is a position in groups, so 0 means the first group with a live player point, not
        // necessarily nodes_Player[0].
        const int pick =
            save.playTime < kFirstMatchesInGroupZero ? 0 : Random::Range(0, static_cast<int>(groups.size()));
        StartGameModeArena(groups[static_cast<size_t>(pick)], out);
    }
    return out;
}

Transform* AllNodes::getNodeReborn(int idChar) {
    const std::vector<NodeFighter> fighters = Fighters();
    return getNodeReborn(idChar, fighters);
}

Transform* AllNodes::getNodeReborn(int /*idChar*/, std::span<const NodeFighter> fighters) {
    // The farthest search does not read the 11, and it records its pick whatever the last argument
    // says.
    return GetMinDistance(true, 11, fighters, nodes_StartGame, true);
}

Transform* AllNodes::getNodeReborn_ZombieCity(int idChar) {
    const std::vector<NodeFighter> fighters = Fighters();
    return getNodeReborn_ZombieCity(idChar, fighters);
}

Transform* AllNodes::getNodeReborn_ZombieCity(int idChar, std::span<const NodeFighter> fighters) {
    if (idChar == 0) {
        std::vector<Transform*> players;
        for (const Node_StartPlayer& g : nodes_Player)
            if (Transform* t = g.node_Player.get()) players.push_back(t);
        if (!players.empty())
            return players[static_cast<size_t>(Random::Range(0, static_cast<int>(players.size())))];
        Log::Warning("AllNodes: the arena has no start group for the player to re-enter at");
    }
    // Keeping only slot 0 makes the clearance the distance to the player alone. The min guards
    // first() against an empty span; each clearance is then 0, the ring stays empty and a random
    // live node is returned.
    return GetMinDistance(false, 20, fighters.first(std::min<size_t>(fighters.size(), 1)), nodes_StartGame,
                          true);
}

std::vector<int> AllNodes::getIDNodeMoveAI(int idChar) {
    std::vector<int> order(nodes_MoveAI.size());
    // Starting from ascending indices rather than the previous order keeps earlier calls from
    // influencing this one.
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    PluginExtension::Shuffle(order, idChar);
    listIDNodeAI = order;
    return order;
}

Transform* AllNodes::GetMinDistance(bool isFarthest, int minDistance_Base,
                                    std::span<const NodeFighter> listChar,
                                    const std::vector<Ref<Transform>>& listNode, bool isSet_NodeRebornLast) {
    const int n = static_cast<int>(listNode.size());
    std::vector<int> live;
    for (int i = 0; i < n; ++i)
        if (listNode[static_cast<size_t>(i)]) live.push_back(i);
    if (live.empty()) {
        Log::Warning("AllNodes: no start point to choose from");
        return nullptr;
    }
    // Clearance: the first fighter counts even when dead (it is the player, who re-enters too),
    // the others only alive. No fighters at all: no clearance anywhere.
    // With `toBeat` the count stops once the clearance can no longer pass it: a minimum only
    // falls (and one that is not a number stays so), so the node would lose anyway.
    auto clearance = [&](int i, float toBeat = -std::numeric_limits<float>::infinity()) {
        if (listChar.empty()) return 0.0f;
        const Vector3 p = listNode[static_cast<size_t>(i)]->position();
        float d = Vec3::Distance(p, listChar[0].position);
        for (size_t j = 1; j < listChar.size() && d > toBeat; ++j)
            if (listChar[j].Hp > 0) d = std::min(d, Vec3::Distance(p, listChar[j].position));
        return d;
    };
    auto anyLive = [&] { return live[static_cast<size_t>(Random::Range(0, static_cast<int>(live.size())))]; };

    int chosen = -1;
    // A node 12 and 7 units from two living fighters has clearance 7 and loses to one at 9 and 10,
    // whose clearance is 9. Among equals the earliest node stays.
    if (isFarthest) {
        float best = 0.0f;
        for (int i : live) {
            if (i == idNodeRebornLast) continue;
            const float d = clearance(i, best);
            if (d > best) best = d, chosen = i;
        }
        // Reached when no candidate has a clearance above 0, as without fighters, or when the last
        // node is the only live one. The draw includes that last node, so there is still an
        // answer.
        if (chosen < 0) chosen = anyLive();
        idNodeRebornLast = chosen;
    } else {
        std::vector<int> ring;
        for (int i : live) {
            const float d = clearance(i);
            // Both ends are excluded: with a base of 20, clearances of 20 and 50 fail while 35
            // passes.
            if (d > static_cast<float>(minDistance_Base) && d < kMaxRebornDistance) ring.push_back(i);
        }
        chosen = ring.empty() ? anyLive()
                              : ring[static_cast<size_t>(Random::Range(0, static_cast<int>(ring.size())))];
        // The stored index refers to listNode, so it has meaning only for later searches over the
        // same list; the callers here pass nodes_StartGame.
        if (isSet_NodeRebornLast) idNodeRebornLast = chosen;
    }
    return listNode[static_cast<size_t>(chosen)].get();
}

}  // namespace vantorel
