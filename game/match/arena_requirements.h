#pragma once

#include <string_view>

namespace vantorel {

struct Catalogue;

// What the game's modes need from an arena's nodes (see AllNodes and the match set-up).
struct ArenaRequirements {
    int minStartGroups = 4;           // Vazodo Rero draws among the first four groups
    int minZombiePointsPerGroup = 2;  // Vazodo Rero starts two fighters at a group's points
    int minStartGamePoints = 6;       // re-entry points spread over the arena
    // Start points 20 to 50 units from every group's player point (where zombies re-enter).
    int minRingPointsPerGroup = 2;
    float ringMin = 20.0f;
    float ringMax = 50.0f;
    // Start points left over for a Vazodo Rero list once the group's two points are taken.
    int minRemainingStartGame = 5;
    int minMoveAIPoints = 2;
    bool needsCourse = false;  // the tutorial's arena carries its course; no other arena does

    // For a scene of the game, from the catalogue: an arena scene must start every map it plays
    // (maxAI fighters from one group: maxAI - 1 points besides the player's), the Vazodo Rero
    // scene every day (maxEnemyExist fighters: the player, two group points and the rest from the
    // start points). The tutorial's arena needs one start group with a point for each of its bots
    // and its course, nothing of the modes. Other scenes get the defaults.
    static ArenaRequirements ForScene(std::string_view scene, const Catalogue& catalogue);
};

}  // namespace vantorel
