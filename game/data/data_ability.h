#pragma once

#include <string>

#include "game/data/enums.h"

namespace vantorel {

// One Vazodo Rero daily ability on offer.
struct Data_Ability {
    int id = 0;  // its catalogue index
    Ability ability_Type = Ability::None;
    std::string name_Ability;
    std::string des;         // description
    std::string icon;        // picture id
    int rate_StartGame = 0;  // weight in the daily draw of the two abilities on offer; 0 = never drawn
    int rate_VideoAds = 0;   // kept for the designers; nothing reads it

    bool operator==(const Data_Ability&) const = default;
};

}  // namespace vantorel
