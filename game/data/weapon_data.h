#pragma once

#include <string>
#include <vector>

#include "engine/core/types.h"
#include "game/data/damage_entity_data.h"
#include "game/data/obj_3d.h"
#include "game/data/weapon_skin_data.h"

namespace vantorel {

// One weapon of the catalogue; its index in GameManager's listWeapon is its id everywhere.
struct WeaponData {
    std::string keyID;                     // stable key that ties the weapon to its save record
    std::string nameWeapon;                // display name, also sent with analytics reports
    std::string info;                      // description shown in the shops
    int costUnlock = 0;                    // gold price
    int amountVideoAds = 0;                // rewarded videos that unlock it instead of gold; 0 = gold only
    float rangeAttackUI = 1.0f;            // multiplier of the drawn attack-range ring
    Vector3 pos_WeaponUI{0, 0, 0};         // model position in shop previews
    Vector3 rot_WeaponUI{0, 0, 0};         // model Euler angles in shop previews, degrees
    float sca_WeaponUI = 1.0f;             // uniform model scale in shop previews
    Obj_3D rightHandObject;                // the model a fighter holds in its hand
    DamageEntityData damagePrefab;         // what a launch throws
    int idMat_Bright = 0;                  // the material slot of the held model that is lit up
    std::vector<WeaponSkinData> listSkin;  // colour skins; at least one

    bool operator==(const WeaponData&) const = default;
};

}  // namespace vantorel
