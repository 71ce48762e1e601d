/*
 * Splits a running day number into a stage and a day within it.
 */
#include "game/data/catalogue.h"

namespace vantorel {

const Data_Level* Catalogue::DayRecord(int zombie_level) const {
    if (zombie_level < 0 || MAX_DAY <= 0) return nullptr;
    // With MAX_DAY = 5, day 7 is stage 1, entry 2. The returned pointer refers into listDataLevel
    // and lasts only as long as that list is unchanged.
    const size_t stage = static_cast<size_t>(zombie_level / MAX_DAY);
    const size_t day = static_cast<size_t>(zombie_level % MAX_DAY);
    if (stage >= listDataLevel.size() || day >= listDataLevel[stage].listLevel.size()) return nullptr;
    return &listDataLevel[stage].listLevel[day];
}

}  // namespace vantorel
