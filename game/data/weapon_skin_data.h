#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

// One colour skin of a weapon. Skin 0 of every weapon is the one whose colours the player picks;
// the start-up load overwrites its colours with the player's choice.
struct WeaponSkinData {
    std::vector<Color> listColor;  // one colour per material slot of the weapon's model
    std::string texture;           // texture id for the model; empty = none

    bool operator==(const WeaponSkinData&) const = default;
};

}  // namespace vantorel
