/*
 * Builds a small in-memory catalogue by hand, so that tests can work on known data without reading
 * any files. The weapon and skin builders each derive a record from a key, and the catalogue
 * builder collects these and fills the other lists with simple numbers. The result is returned by
 * value, so a test may change its own copy without affecting another.
 */
#pragma once

#include <string>
#include <vector>

#include "game/data/catalogue.h"

namespace vantorel::testing {

inline WeaponData TestWeapon(const std::string& key, int slots, int skins) {
    WeaponData w;
    w.keyID = key;
    w.nameWeapon = "Weapon " + key;
    w.rightHandObject.mesh3D = "weapon_" + key;
    w.rightHandObject.listColor.assign(slots, Color(0.5f, 0.5f, 0.5f, 1));
    for (int s = 0; s < skins; ++s) {
        WeaponSkinData skin;
        // Red follows the skin and blue the slot, so entries can be told apart: skin 2, slot 1
        // gives (0.2, 0.2, 0.4).
        for (int j = 0; j < slots; ++j) skin.listColor.push_back(Color(0.1f * s, 0.2f, 0.3f + 0.1f * j, 1));
        w.listSkin.push_back(skin);
    }
    return w;
}

inline Data_CharSkin TestSkin(const std::string& key, CharSkin_Type type) {
    Data_CharSkin s;
    s.keyID = key;
    s.nameCharSkin = key;
    s.type = type;
    return s;
}

// A small catalogue shaped like the real one: weapons "axe" (2 slots, 3 skins), "knife" (3 slots,
// 3 skins), "bow" (1 slot, 1 skin); skins none, hat_a, hat_b, set_x; 6 colours, 3 ranks, 3 maps,
// 12 abilities, 4 upgrades of 3 levels, 2 stages of 5 days.
inline Catalogue TestCatalogue() {
    Catalogue c;
    c.listWeapon = {TestWeapon("axe", 2, 3), TestWeapon("knife", 3, 3), TestWeapon("bow", 1, 1)};
    c.listCharSkin = {TestSkin("none", CharSkin_Type::None), TestSkin("hat_a", CharSkin_Type::Hat),
                      TestSkin("hat_b", CharSkin_Type::Hat), TestSkin("set_x", CharSkin_Type::Set)};
    c.listColors.assign(6, Color(1, 1, 1, 1));
    c.listColorsChar.assign(6, Color(1, 1, 1, 1));
    c.amountExp_NextRank = {100, 200, 300};
    c.sprite_Ranks = {"r1", "r2", "r3"};
    c.listMap.resize(3);
    for (int i = 0; i < 12; ++i) {
        Data_Ability a;
        a.id = i;
        a.rate_StartGame = 1;
        c.listAbility.push_back(a);
    }
    for (int i = 0; i < 4; ++i) {
        Data_Property p;
        // Four values and four texts go with three costs, because the starting state has a value
        // but no price.
        p.valueUpgrade = {0, 1, 2, 3};
        p.costUpgrade = {10, 20, 30};
        p.des = {"0", "1", "2", "3"};
        c.listProperty.push_back(p);
    }
    c.MAX_DAY = 5;
    c.listDataLevel.resize(2);
    for (Data_ListLevel& stage : c.listDataLevel) stage.listLevel.resize(5);
    return c;
}

}  // namespace vantorel::testing
