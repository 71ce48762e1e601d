/*
 * Works out how many points of each kind a scene's layout must offer. The tutorial gets fixed
 * counts; other scenes start from the defaults, which catalogue data can only raise.
 */
#include "game/match/arena_requirements.h"

#include <algorithm>
#include <string>

#include "game/data/catalogue.h"
#include "game/data/enums.h"

namespace vantorel {

ArenaRequirements ArenaRequirements::ForScene(std::string_view scene, const Catalogue& catalogue) {
    ArenaRequirements r;
    if (scene == EnumName(FormUI::FormTutorial)) {
        r.minStartGroups = 1;
        r.minZombiePointsPerGroup = 1;
        r.minStartGamePoints = r.minRemainingStartGame = r.minRingPointsPerGroup = r.minMoveAIPoints = 0;
        r.needsCourse = true;
        return r;
    }
    if (scene == EnumName(FormUI::FormZombieCity)) {
        int most = 0;
        for (const Data_ListLevel& stage : catalogue.listDataLevel)
            for (const Data_Level& day : stage.listLevel) most = std::max(most, day.maxEnemyExist);
        // With most at 12 and 3 points per group this asks for 12 - 1 - 3 = 8; a result below the
        // default changes nothing.
        r.minRemainingStartGame = std::max(r.minRemainingStartGame, most - 1 - r.minZombiePointsPerGroup);
        return r;
    }
    // Does not stop at the first match: when several maps share a scene, the largest maxAI counts.
    for (const Data_Map& map : catalogue.listMap)
        if (EnumName(map.formUI) == scene)
            r.minZombiePointsPerGroup = std::max(r.minZombiePointsPerGroup, map.maxAI - 1);
    return r;
}

}  // namespace vantorel
