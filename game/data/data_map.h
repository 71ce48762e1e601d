#pragma once

#include <string>

#include "game/data/enums.h"

namespace vantorel {

// One arena map (a Survival zone).
struct Data_Map {
    FormUI formUI = FormUI::FormGamePlay_0;  // the form, and so the scene, that plays the map
    int amountAI = 0;                        // opponents of a match, those that enter later included
    int maxAI = 0;                           // fighter slots present at once, the player included
    std::string icon;                        // map picture id
    int dataAIStart = 0;                     // bot profile id used in Survival once the player is experienced

    bool operator==(const Data_Map&) const = default;
};

}  // namespace vantorel
