#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "game/data/damage_entity_data.h"
#include "game/data/obj_3d.h"
#include "game/data/weapon_skin_data.h"

namespace vantorel {

class CharacterBase;
class DamageEntity;

// The working fields of a launch. One weapon record serves every thrower; each launch overwrites
// them and runs to its end within one call. They are not content: two records never differ by them.
struct WeaponLaunchWork {
    Vector3 positonLaunch{0.0f};     // the launch point: the thrower at its hand's height
    Vector3 position{0.0f};          // where the copy being sent starts
    Vector3 direction{0, 0, 1};      // where it flies; only the orientation counts
    Ref<DamageEntity> damageEntity;  // the copy just sent
    Ref<DamageEntity> weaponPrefab;  // the flying copy chosen as the template of a new one

    bool operator==(const WeaponLaunchWork&) const { return true; }
};

// One weapon of the catalogue; its index in GameManager's listWeapon is its id everywhere.
struct WeaponData : WeaponLaunchWork {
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

    // Throws the weapon: BulletCount copies of damagePrefab in front of `attacker` (spread
    // sideways, or around the circle with DiagonalAttack), plus the extra copies of the ability in
    // force. `isGrowing` makes it the strong throw. Defined with the thrown weapons (game/combat).
    void Launch(CharacterBase* attacker, bool isGrowing);
    // Sends one copy from `position` along `direction`, reusing an inactive copy of the scene's pool.
    void Instantiate_Weapon(CharacterBase* attacker, const Vector3& position, const Vector3& direction,
                            bool isGrowing);

    bool operator==(const WeaponData&) const = default;
};

}  // namespace vantorel
