#pragma once

#include <vector>

namespace vantorel {

// One Vazodo Rero day.
struct Data_Level {
    int amountEnemy = 0;       // zombies to defeat that day
    int maxEnemyExist = 0;     // fighter slots present at once, the player included
    float multi_Speed = 1.0f;  // zombie chase and bite speed multiplier
    int rate_Dog = 0;          // percent chance that a zombie slot is a dog
    int rate_MiniBoss = 0;     // share in percent of hat-wearing mini-bosses among the zombie slots

    bool operator==(const Data_Level&) const = default;
};

// One Vazodo Rero boss stage: MAX_DAY days, the last of which has the boss. Day zombie_level is
// entry zombie_level % MAX_DAY of stage zombie_level / MAX_DAY.
struct Data_ListLevel {
    std::vector<Data_Level> listLevel;

    bool operator==(const Data_ListLevel&) const = default;
};

}  // namespace vantorel
