#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

// The player's record of one catalogue weapon, matched to the catalogue by keyID.
struct Weapon_Save {
    int id = 0;                        // index of the weapon in the catalogue
    std::optional<std::string> keyID;  // the weapon's catalogue key; none in a record read without it
    bool isUnlock = false;             // the weapon is the player's
    bool isBuy = false;                // the weapon was paid for
    int amountVideAds = 0;             // rewarded videos watched so far toward unlocking it
    // The player's colours of colour skin 0, one (red, green, blue) per colour slot, each 0..1.
    std::optional<std::vector<Vector3>> listColor;
    std::optional<std::vector<int>> listUnlock;  // indices of the colour skins the player owns

    // A record as a stored one is read into: five black colours, skins 1 and 2 owned.
    Weapon_Save();
    // The fresh record of catalogue weapon `id_Weapon`: weapon 0 unlocked and bought, one black
    // colour per entry of `color` (skin 0's colours; none when absent), skins 0, 1 and 2 owned.
    Weapon_Save(int id_Weapon, std::string key_Weapon, const std::vector<Color>* color);

    bool operator==(const Weapon_Save&) const = default;
};

}  // namespace vantorel
