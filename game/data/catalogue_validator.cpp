/*
 * Tests a filled catalogue against rules that span entries, lists and files, and turns the first
 * broken one into a status text. Validate hands one Check object to a series of functions in turn;
 * they state their rules through Check::That, which records a problem only while none is held. A
 * failed rule does not leave the function by itself, so the code after it still runs on the bad
 * data and has to guard its own indexing. The main entry loops test ok() to stop after the first
 * bad entry. The catalogue is only read, never changed.
 */
#include "game/data/catalogue_validator.h"

#include <set>
#include <string>

#include "game/data/content_reader.h"

namespace vantorel {

namespace {

// Collects the first problem as "file: entry: field "name": problem".
class Check {
  public:
    bool ok() const { return message_.empty(); }
    const std::string& message() const { return message_; }

    // Fails with the problem unless `condition` holds; returns `condition`.
    bool That(bool condition, const char* file, const std::string& entry, const std::string& field,
              const std::string& problem) {
        // The first problem wins: once a message is held, later failures leave it alone. The
        // result is still this rule's own condition, not the overall state, so a caller can use it
        // to guard an index even after an earlier failure.
        if (condition || !ok()) return condition;
        message_ = file;
        // Empty entry and field names are left out, so a rule about a whole list reads "file:
        // field ...: problem" and a rule about a whole entry reads "file: entry: problem".
        if (!entry.empty()) message_ += ": " + entry;
        if (!field.empty()) message_ += ": field \"" + field + "\"";
        message_ += ": " + problem;
        return false;
    }

  private:
    // Doubles as the state: empty means that no rule has failed yet. Nothing clears it, so a Check
    // serves one validation run.
    std::string message_;
};

// Both ends are inclusive. Callers build their message before That looks at the condition, so this
// also runs for empty lists, where Range(0, -1) simply gives "0..-1".
std::string Range(int lo, int hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}
// Uses the reader's own formatter, so an entry is spelled the same way in a parsing error and in a
// rule error.
std::string Item(const char* list, size_t i, const std::string& key = {}) {
    return ContentReader::Entry(list, i, key);
}
// Names a position in a nested list for the field part of a message, such as listSkin[2], to which
// callers append a member like ".listColor".
std::string Sub(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Weapon rules: keys are unique, and the model, its bright material and its skins agree on the
// number of material slots. The projectile values under damagePrefab are tested for sign only,
// with no upper limit.
void CheckWeapons(const Catalogue& c, Check& k) {
    const char* f = "weapons.json";
    k.That(!c.listWeapon.empty(), f, "", "listWeapon", "the game needs at least one weapon");
    std::set<std::string> keys;
    // Testing ok() here ends the loop after the first bad weapon, but the remaining rules of that
    // weapon are still evaluated.
    for (size_t i = 0; i < c.listWeapon.size() && k.ok(); ++i) {
        const WeaponData& w = c.listWeapon[i];
        const std::string e = Item("listWeapon", i, w.keyID);
        k.That(!w.keyID.empty(), f, e, "keyID", "must not be empty");
        // insert().second is false when the key is already in the set, so of two weapons with the
        // same key the later one is reported.
        k.That(keys.insert(w.keyID).second, f, e, "keyID",
               "\"" + w.keyID + "\" is used by an earlier weapon");
        k.That(!w.nameWeapon.empty(), f, e, "nameWeapon", "must not be empty");
        k.That(w.costUnlock >= 0, f, e, "costUnlock", "must not be negative");
        k.That(w.amountVideoAds >= 0, f, e, "amountVideoAds", "must not be negative");
        k.That(w.rangeAttackUI > 0, f, e, "rangeAttackUI", "must be above 0");
        k.That(w.sca_WeaponUI > 0, f, e, "sca_WeaponUI", "must be above 0");
        // The model's colour count defines the number of material slots; idMat_Bright and every
        // skin below are measured against it.
        const size_t slots = w.rightHandObject.listColor.size();
        k.That(slots > 0, f, e, "rightHandObject.listColor", "the model needs one colour per material slot");
        // With 3 slots the ids 0..2 pass and 3 fails. With no slots nothing passes, but the rule
        // above has already recorded that problem.
        k.That(w.idMat_Bright >= 0 && static_cast<size_t>(w.idMat_Bright) < slots, f, e, "idMat_Bright",
               std::to_string(w.idMat_Bright) + " is not a material slot (" + Range(0, int(slots) - 1) + ")");
        k.That(!w.listSkin.empty(), f, e, "listSkin", "every weapon needs at least one colour skin");
        // A new save record equips skin 1 of weapon 0.
        k.That(i != 0 || w.listSkin.size() >= 2, f, e, "listSkin",
               "weapon 0 needs at least two skins (a new player holds skin 1)");
        for (size_t s = 0; s < w.listSkin.size(); ++s) {
            // A skin must colour the model completely: for a model with 3 slots, a skin with 2 or
            // 4 colours fails.
            k.That(w.listSkin[s].listColor.size() == slots, f, e, Sub("listSkin", s) + ".listColor",
                   "has " + std::to_string(w.listSkin[s].listColor.size()) + " colours for the model's " +
                       std::to_string(slots) + " material slots");
        }
        const DamageEntityData& d = w.damagePrefab;
        k.That(d.speed > 0, f, e, "damagePrefab.speed", "must be above 0");
        k.That(d.lifeTime > 0, f, e, "damagePrefab.lifeTime", "must be above 0");
        k.That(d.spawnForwardOffset >= 0, f, e, "damagePrefab.spawnForwardOffset", "must not be negative");
        k.That(d.radius_TriggerStop > 0, f, e, "damagePrefab.radius_TriggerStop", "must be above 0");
        k.That(d.radius_TriggerDestroy > 0, f, e, "damagePrefab.radius_TriggerDestroy", "must be above 0");
    }
}

// Skin rules depend on position as well as content: entry 0 is the plain fighter, then come the
// single pieces, then the sets. Reordering the list can therefore break it even when no entry
// changes.
void CheckCharSkins(const Catalogue& c, Check& k) {
    const char* f = "char_skins.json";
    // Returning here is needed because entry 0 is read right below. That gives back this condition
    // even if an earlier file has already failed, so the guard holds in that case too.
    if (!k.That(!c.listCharSkin.empty(), f, "", "listCharSkin", "entry 0, the plain fighter, is needed"))
        return;
    const Data_CharSkin& plain = c.listCharSkin[0];
    const std::string e0 = Item("listCharSkin", 0, plain.keyID);
    // No field is named because several are tested at once; the message describes the whole
    // expected entry instead.
    k.That(plain.type == CharSkin_Type::None && plain.listComponent.empty() && plain.idMaterial == -1 &&
               plain.costUnlock == 0,
           f, e0, "", "entry 0 is the plain fighter: type None, no pieces, idMaterial -1, free");
    std::set<std::string> keys;
    bool seenSet = false;
    // Held as int so that idMaterial, which may be -1, is compared as a signed number.
    const int colours = static_cast<int>(c.listColors.size());
    for (size_t i = 0; i < c.listCharSkin.size() && k.ok(); ++i) {
        const Data_CharSkin& s = c.listCharSkin[i];
        const std::string e = Item("listCharSkin", i, s.keyID);
        k.That(!s.keyID.empty(), f, e, "keyID", "must not be empty");
        k.That(keys.insert(s.keyID).second, f, e, "keyID", "\"" + s.keyID + "\" is used by an earlier skin");
        k.That(!s.nameCharSkin.empty(), f, e, "nameCharSkin", "must not be empty");
        k.That(s.costUnlock >= 0, f, e, "costUnlock", "must not be negative");
        k.That(s.amountVideoAds >= 0, f, e, "amountVideoAds", "must not be negative");
        k.That(s.valueProperty >= 0, f, e, "valueProperty", "must not be negative");
        // The rule works one way: without a property the value must be 0, while a skin with a
        // property may still have the value 0.
        k.That(s.property != Property_CharSkin::None || s.valueProperty == 0, f, e, "valueProperty",
               "a skin without a property gives no bonus (0)");
        k.That(s.idMaterial >= -1 && s.idMaterial < colours, f, e, "idMaterial",
               std::to_string(s.idMaterial) + " is not -1 or a colour id (" + Range(0, colours - 1) + ")");
        // The body texture is applied only on a skin that brings its own colour.
        k.That(s.texure_Skin.empty() || s.idMaterial >= 0, f, e, "texure_Skin",
               "a body texture shows only on a skin with its own idMaterial (0 or more)");
        // Entry 0 has type None and no pieces, which the rules below forbid for the others, so it
        // must skip them.
        if (i == 0) continue;
        k.That(s.type != CharSkin_Type::None, f, e, "type", "only entry 0 may be None");
        // From the first Set on, only sets may follow. In the order single, Set, single the third
        // entry fails, because seenSet is already true when it is reached; a Set itself passes
        // whatever came before.
        if (s.type == CharSkin_Type::Set) seenSet = true;
        k.That(s.type == CharSkin_Type::Set || !seenSet, f, e, "type",
               "single pieces must all come before the first Set");
        k.That(!s.listComponent.empty(), f, e, "listComponent", "a skin needs at least one piece");
        for (size_t p = 0; p < s.listComponent.size(); ++p) {
            const CharSkin_Component& comp = s.listComponent[p];
            const std::string field = Sub("listComponent", p);
            k.That(comp.skeleton != CharSkin_Skeleton::None, f, e, field + ".skeleton",
                   "a piece needs a bone");
            // A piece marked isSkinMesh may leave the model empty; a rigid one may not.
            k.That(comp.isSkinMesh || !comp.obj_3D.mesh3D.empty(), f, e, field + ".obj_3D.mesh3D",
                   "a rigid piece needs a model");
            k.That(comp.sca_Skin > 0, f, e, field + ".sca_Skin", "must be above 0");
            k.That(comp.sca_Skin_Offer > 0, f, e, field + ".sca_Skin_Offer", "must be above 0");
        }
        // The skin screen previews a single piece by the model of its first component.
        if (s.type != CharSkin_Type::Set && !s.listComponent.empty()) {
            k.That(!s.listComponent[0].isSkinMesh, f, e, "listComponent[0].isSkinMesh",
                   "a single piece is previewed by its first model, which must be rigid");
        }
    }
}

// Bot profiles are addressed by index, so the minimum count protects the fixed positions named in
// the message. Each profile then needs percentages in range and ordered time pairs.
void CheckProfiles(const Catalogue& c, Check& k) {
    const char* f = "bot_profiles.json";
    k.That(c.listDataAI.size() >= 10, f, "", "listDataAI",
           "needs at least 10 profiles (2 is the beginners', 9 the zombies')");
    // Tests both halves of a time pair at once and always reports the _Min field, even when the
    // _Max value is the one mistyped. Min 2 with Max 1 fails; equal values pass and leave no
    // spread.
    auto pair = [&](const std::string& e, const char* name, float lo, float hi) {
        k.That(lo >= 0 && lo <= hi, f, e, std::string(name) + "_Min",
               "times are seconds with Min between 0 and " + std::string(name) + "_Max");
    };
    auto rate = [&](const std::string& e, const char* name, float v) {
        k.That(v >= 0 && v <= 100, f, e, name, "a rate is a percentage 0..100");
    };
    for (size_t i = 0; i < c.listDataAI.size() && k.ok(); ++i) {
        const Data_AI& a = c.listDataAI[i];
        const std::string e = Item("listDataAI", i);
        rate(e, "rate_MoveToEnemy", float(a.rate_MoveToEnemy));
        rate(e, "rate_NewNode", float(a.rate_NewNode));
        rate(e, "rate_MoveToItem", a.rate_MoveToItem);
        pair(e, "time_MoveToEnemy", a.time_MoveToEnemy_Min, a.time_MoveToEnemy_Max);
        pair(e, "time_MoveRangeAttack", a.time_MoveRangeAttack_Min, a.time_MoveRangeAttack_Max);
        pair(e, "time_DelayAttack", a.time_DelayAttack_Min, a.time_DelayAttack_Max);
        pair(e, "time_Attack", a.time_Attack_Min, a.time_Attack_Max);
        pair(e, "time_MoveDodge", a.time_MoveDodge_Min, a.time_MoveDodge_Max);
        pair(e, "time_MoveEnemy_Run", a.time_MoveEnemy_Run_Min, a.time_MoveEnemy_Run_Max);
        pair(e, "time_MoveEnemy_Idle", a.time_MoveEnemy_Idle_Min, a.time_MoveEnemy_Idle_Max);
    }
}

// Each stage must hold exactly MAX_DAY days. An empty stage list skips the loop and is left to the
// total at the end.
void CheckDays(const Catalogue& c, Check& k) {
    const char* f = "zombie_days.json";
    for (size_t s = 0; s < c.listDataLevel.size() && k.ok(); ++s) {
        const Data_ListLevel& stage = c.listDataLevel[s];
        const std::string e = Item("listDataLevel", s);
        k.That(static_cast<int>(stage.listLevel.size()) == c.MAX_DAY, f, e, "listLevel",
               "a stage has MAX_DAY (" + std::to_string(c.MAX_DAY) + ") days, not " +
                   std::to_string(stage.listLevel.size()));
        // The day goes into the field part of the message, as in listLevel[4].rate_Dog, while the
        // entry part names the stage.
        for (size_t d = 0; d < stage.listLevel.size(); ++d) {
            const Data_Level& day = stage.listLevel[d];
            const std::string field = Sub("listLevel", d);
            k.That(day.amountEnemy >= 1, f, e, field + ".amountEnemy", "a day needs at least one zombie");
            // Name tags 1..15 go to the last zombies and tag 16 to the boss.
            k.That(day.maxEnemyExist >= 2 && day.maxEnemyExist <= 16, f, e, field + ".maxEnemyExist",
                   "fighter slots, the player included, must be 2..16");
            k.That(day.multi_Speed > 0, f, e, field + ".multi_Speed", "must be above 0");
            k.That(day.rate_Dog >= 0 && day.rate_Dog <= 100, f, e, field + ".rate_Dog",
                   "a percentage 0..100");
            k.That(day.rate_MiniBoss >= 0 && day.rate_MiniBoss <= 100, f, e, field + ".rate_MiniBoss",
                   "a percentage 0..100");
        }
    }
    // The comparison is strict because day 364 itself must exist: a count of 364 is rejected and
    // 365 is the smallest that passes.
    k.That(c.DayCount() > 364, f, "", "listDataLevel",
           "the days must reach Day Z (day 364): " + std::to_string(c.listDataLevel.size()) + " stages of " +
               std::to_string(c.MAX_DAY) + " days cover " + std::to_string(c.DayCount()));
}

void CheckBosses(const Catalogue& c, Check& k) {
    const char* f = "bosses.json";
    k.That(c.listDataBoss.size() >= 2, f, "", "listDataBoss", "the boss looks alternate: two are needed");
    for (size_t i = 0; i < c.listDataBoss.size() && k.ok(); ++i) {
        const Data_Boss& b = c.listDataBoss[i];
        const std::string e = Item("listDataBoss", i);
        k.That(!b.sprite_Boss.empty(), f, e, "sprite_Boss", "must not be empty");
        k.That(!b.mesh_Hat.mesh3D.empty(), f, e, "mesh_Hat.mesh3D", "must not be empty");
        k.That(b.sca_Hat > 0, f, e, "sca_Hat", "must be above 0");
    }
}

// Map rules reach into other content: bot profiles, names and colours must be plentiful enough for
// each map. Enlarging a map can thus call for additions to names.json or colours.json.
void CheckMaps(const Catalogue& c, Check& k) {
    const char* f = "maps.json";
    k.That(c.listMap.size() >= 3, f, "", "listMap", "needs at least 3 maps (Battle IO plays map 2)");
    k.That(!c.iconMapComingSoon.empty(), f, "", "iconMapComingSoon", "must not be empty");
    const int profiles = static_cast<int>(c.listDataAI.size());
    for (size_t i = 0; i < c.listMap.size() && k.ok(); ++i) {
        const Data_Map& m = c.listMap[i];
        const std::string e = Item("listMap", i);
        k.That(m.formUI == FormUI::FormGamePlay_0 || m.formUI == FormUI::FormGamePlay_1 ||
                   m.formUI == FormUI::FormGamePlay_2,
               f, e, "formUI", "a map is played on an arena form (FormGamePlay_0, _1 or _2)");
        k.That(m.maxAI >= 2, f, e, "maxAI", "fighter slots, the player included, must be at least 2");
        // maxAI counts the slots in use at one time and amountAI the supply for the match, so the
        // supply may not be smaller than the slots.
        k.That(m.amountAI >= m.maxAI, f, e, "amountAI", "must be at least maxAI");
        // Late entrants use dataAIStart + 1 and + 2 (the latter capped below the last profile).
        k.That(m.dataAIStart >= 0 && m.dataAIStart + 1 < profiles, f, e, "dataAIStart",
               std::to_string(m.dataAIStart) + " leaves no room for its next tier (" +
                   Range(0, profiles - 2) + ")");
        k.That(!m.icon.empty(), f, e, "icon", "must not be empty");
        // Every bot of a match gets its own name and a colour other than the player's.
        k.That(static_cast<int>(c.listName.size()) - 1 >= m.amountAI, "names.json", "", "listName",
               "needs more than " + std::to_string(m.amountAI) + " names for the bots of " + e +
                   " of maps.json");
        // The player is one of the maxAI fighters, so both sides drop by one: with maxAI 8, seven
        // bots need seven colours besides the player's, which makes 8 in all.
        k.That(static_cast<int>(c.listColorsChar.size()) - 1 >= m.maxAI - 1, "colours.json", "",
               "listColorsChar",
               "needs at least " + std::to_string(m.maxAI) + " colours for the fighters of " + e +
                   " of maps.json");
    }
}

// Abilities are addressed by position too, so the list needs 12 entries for index 11 to exist, and
// its first entry has a fixed type.
void CheckAbilities(const Catalogue& c, Check& k) {
    const char* f = "abilities.json";
    // A new save offers positions 6 and 11; position 0 is the head start.
    k.That(c.listAbility.size() >= 12, f, "", "listAbility",
           "needs at least 12 abilities (a new player is offered 6 and 11)");
    // The size rule above does not stop the function, so the first entry may be read only after
    // this test.
    if (!c.listAbility.empty()) {
        k.That(c.listAbility[0].ability_Type == Ability::StartBigger, f, Item("listAbility", 0),
               "ability_Type", "position 0 must be StartBigger");
    }
    // Counts the abilities with a weight above 0; a weight of 0 is valid but does not count toward
    // the draw. If the loop ends early the count may be too low, but then a problem is already
    // recorded and the rule after the loop cannot replace it.
    int drawable = 0;
    for (size_t i = 0; i < c.listAbility.size() && k.ok(); ++i) {
        const Data_Ability& a = c.listAbility[i];
        const std::string e = Item("listAbility", i);
        k.That(!a.name_Ability.empty(), f, e, "name_Ability", "must not be empty");
        k.That(a.rate_StartGame >= 0, f, e, "rate_StartGame", "a weight must not be negative");
        if (a.rate_StartGame > 0) ++drawable;
    }
    k.That(drawable >= 3, f, "", "listAbility",
           "the daily draw needs at least three abilities with a weight");
}

void CheckUpgrades(const Catalogue& c, Check& k) {
    const char* f = "upgrades.json";
    k.That(c.listProperty.size() == 4, f, "", "listProperty",
           "needs the 4 upgrades ShieldTime, MoveSpeed, AttackRange, BulletCap");
    for (size_t i = 0; i < c.listProperty.size() && k.ok(); ++i) {
        const Data_Property& p = c.listProperty[i];
        const std::string e = Item("listProperty", i);
        k.That(!p.costUpgrade.empty(), f, e, "costUpgrade", "an upgrade needs at least one level to buy");
        // Level 0 has a value but no price, so there is one more value than there are prices: 3
        // prices need 4 values, for levels 0..3, and the rule below then asks for 4 descriptions.
        k.That(p.valueUpgrade.size() == p.costUpgrade.size() + 1, f, e, "valueUpgrade",
               "needs one value per level 0.." + std::to_string(p.costUpgrade.size()) + " (" +
                   std::to_string(p.costUpgrade.size() + 1) + " values)");
        k.That(p.des.size() == p.valueUpgrade.size(), f, e, "des", "needs one description per level");
        for (size_t j = 0; j < p.costUpgrade.size(); ++j) {
            k.That(p.costUpgrade[j] > 0, f, e, Sub("costUpgrade", j), "a price must be above 0");
        }
        for (size_t j = 0; j < p.valueUpgrade.size(); ++j) {
            k.That(p.valueUpgrade[j] >= 0, f, e, Sub("valueUpgrade", j), "must not be negative");
        }
    }
}

void CheckLists(const Catalogue& c, Check& k) {
    const char* f = "colours.json";
    // Equal lengths let one colour id index both lists.
    k.That(c.listColors.size() == c.listColorsChar.size(), f, "", "listColorsChar",
           "must have as many colours as listColors (" + std::to_string(c.listColors.size()) + "), not " +
               std::to_string(c.listColorsChar.size()));
    // A new player wears colour 3 and zombies colour 5.
    k.That(c.listColors.size() >= 6, f, "", "listColors",
           "needs at least 6 colours (3 the new player's, 5 the zombies')");
    k.That(c.listColors_SkinCustom.size() >= 2, f, "", "listColors_SkinCustom", "needs at least 2 colours");

    std::set<std::string> names;
    for (size_t i = 0; i < c.listName.size() && k.ok(); ++i) {
        k.That(!c.listName[i].empty(), "names.json", "", Sub("listName", i), "must not be empty");
        // Names must be unique as exact texts: two that differ only in upper and lower case both
        // pass.
        k.That(names.insert(c.listName[i]).second, "names.json", "", Sub("listName", i),
               "\"" + c.listName[i] + "\" is listed twice");
    }

    f = "ranks.json";
    k.That(!c.amountExp_NextRank.empty(), f, "", "amountExp_NextRank", "needs at least one rank");
    // Rank pictures and experience amounts are matched by index, so adding a rank means extending
    // both lists.
    k.That(c.sprite_Ranks.size() == c.amountExp_NextRank.size(), f, "", "sprite_Ranks",
           "must have one picture per rank of amountExp_NextRank (" +
               std::to_string(c.amountExp_NextRank.size()) + "), not " +
               std::to_string(c.sprite_Ranks.size()));
    for (size_t i = 0; i < c.amountExp_NextRank.size(); ++i) {
        k.That(c.amountExp_NextRank[i] > 0, f, "", Sub("amountExp_NextRank", i), "must be above 0");
    }
    k.That(!c.listContentLoading.empty(), "tips.json", "", "listContentLoading", "needs at least one tip");
}

// Tuning holds single values and the tables read by fixed index. The two ids near the end are
// compared with the maps and stages, so those lists must be loaded before this runs.
void CheckTuning(const Catalogue& c, Check& k) {
    const char* f = "tuning.json";
    k.That(c.maxHP >= 1, f, "", "maxHP", "must be at least 1");
    k.That(c.moveSpeed > 0, f, "", "moveSpeed", "must be above 0");
    k.That(c.hugeBase > 0, f, "", "hugeBase", "must be above 0");
    k.That(c.hugeLevelUp >= 0, f, "", "hugeLevelUp", "must not be negative");
    k.That(c.MAX_DAY >= 1, f, "", "MAX_DAY", "must be at least 1");
    // The head start reads threshold 0 and the boss threshold 1.
    k.That(c.amountKill_NextAbility.size() >= 2, f, "", "amountKill_NextAbility",
           "needs at least 2 thresholds");
    for (size_t i = 0; i < c.amountKill_NextAbility.size(); ++i) {
        // The first threshold is compared with 0 and each later one with its predecessor, which
        // makes them all positive. For example 2, 5, 9 passes, while 2, 5, 5 fails at index 2
        // because equal neighbours do not rise.
        const bool rising = i == 0 ? c.amountKill_NextAbility[0] > 0
                                   : c.amountKill_NextAbility[i] > c.amountKill_NextAbility[i - 1];
        k.That(rising, f, "", Sub("amountKill_NextAbility", i), "thresholds must be above 0 and rising");
    }
    // A lost Vazodo Rero day reads placing 99.
    k.That(c.amountReward_ByTop.size() >= 100, f, "", "amountReward_ByTop",
           "needs a reward for placings 0..99");
    for (size_t i = 0; i < c.amountReward_ByTop.size(); ++i) {
        k.That(c.amountReward_ByTop[i] >= 0, f, "", Sub("amountReward_ByTop", i), "must not be negative");
    }
    k.That(c.idSurvival_Map == -1 || (c.idSurvival_Map >= 0 && c.idSurvival_Map < int(c.listMap.size())), f,
           "", "idSurvival_Map", "must be -1 or a map id");
    // The cast to int matters: compared with an unsigned size, a negative id, which means off,
    // would turn into a huge number and fail.
    k.That(c.idZombieCity_Boss < int(c.listDataLevel.size()), f, "", "idZombieCity_Boss",
           "must be negative (off) or a stage of zombie_days.json");
    k.That(c.frameRate >= 10 && c.frameRate <= 240, f, "", "frameRate", "must be 10..240");
}

}  // namespace

// The order of the calls decides which problem is reported when content has several. All of the
// functions are called even after a failure, so each must cope with a catalogue that already broke
// a rule. A new check function has to be called before the return to have an effect.
CatalogueStatus CatalogueValidator::Validate(const Catalogue& catalogue) {
    Check k;
    CheckTuning(catalogue, k);
    CheckWeapons(catalogue, k);
    CheckCharSkins(catalogue, k);
    CheckProfiles(catalogue, k);
    CheckDays(catalogue, k);
    CheckBosses(catalogue, k);
    CheckMaps(catalogue, k);
    CheckAbilities(catalogue, k);
    CheckUpgrades(catalogue, k);
    CheckLists(catalogue, k);
    return k.ok() ? CatalogueStatus::Ok() : CatalogueStatus::Fail(k.message());
}

}  // namespace vantorel
