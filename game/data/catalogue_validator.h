#pragma once

#include "game/data/catalogue.h"
#include "game/data/catalogue_loader.h"

namespace vantorel {

// The rules that the game's code relies on across the whole catalogue: unique keys, equal lengths
// (sprite_Ranks / amountExp_NextRank, listColors / listColorsChar, one colour per material slot),
// every weapon with a skin, every index inside its list, ranges of rates and times, and enough
// content for what the code reads (Day Z, placing 99 of the rewards, names for every bot).
class CatalogueValidator {
  public:
    static CatalogueStatus Validate(const Catalogue& catalogue);
};

}  // namespace vantorel
