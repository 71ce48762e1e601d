/*
 * Sets up a weapon's save record, either as defaults for reading or as a catalogue weapon's fresh
 * record.
 */
#include "game/data/weapon_save.h"

namespace vantorel {

Weapon_Save::Weapon_Save()
    : listColor(std::vector<Vector3>(5, Vector3{0, 0, 0})), listUnlock(std::vector<int>{1, 2}) {}

Weapon_Save::Weapon_Save(int id_Weapon, std::string key_Weapon, const std::vector<Color>* color)
    : id(id_Weapon),
      keyID(std::move(key_Weapon)),
      isUnlock(id_Weapon == 0),
      isBuy(id_Weapon == 0),
      listUnlock(std::vector<int>{0, 1, 2}) {
    // A null `color` leaves listColor without a value, which differs from an empty list.
    if (color) listColor = std::vector<Vector3>(color->size(), Vector3{0, 0, 0});
}

}  // namespace vantorel
