/*
 * Supplies the starting record for a mode number; mode 2 is the default branch, so the assert
 * alone rejects other numbers.
 */
#include "game/data/game_mode_save.h"

#include <cassert>

namespace vantorel {

GameMode_Save GameMode_Save::Initial(int id) {
    assert(id >= 0 && id < kModeCount);
    switch (id) {
        case 0:
            return GameMode_Save(0, "Battle IO", 0, 9, 2);
        case 1:
            return GameMode_Save(1, "Survival", 0, 49, 0);
        default:
            return GameMode_Save(2, "Vazodo Rero", 0, 999, 0);
    }
}

}  // namespace vantorel
