/*
 * Fills a Catalogue from a folder of JSON files, all or nothing. Load goes through the file names
 * in a fixed order and hands each text to ReadFile, which finds the matching entry in the table
 * built by Readers and runs it. The table's functions pass list entries to the small Read helpers,
 * which copy fields through one ContentReader per file. That reader remembers the first problem
 * and turns later reads into no-ops, so the helpers ignore the results of most reads and ReadFile
 * checks once at the end. Rules that span several files are left to CatalogueValidator, which runs
 * after the last file.
 */
#include "game/data/catalogue_loader.h"

#include <exception>
#include <functional>

#include "engine/core/content_folder.h"
#include "game/data/catalogue_validator.h"
#include "game/data/content_reader.h"

namespace vantorel {

namespace {

using json = nlohmann::json;

// The key of an entry, for the messages, before the entry itself is read.
std::string KeyOf(const json& entry) {
    // Runs before the entry has been checked, so it must cope with an entry of any type. An empty
    // result makes the label just "listWeapon[3]", without a quoted key.
    if (entry.is_object()) {
        auto it = entry.find("keyID");
        if (it != entry.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

// Calls `read(entry, index)` inside a scope naming each entry of the list `key` of `obj`.
template <class T>
bool ReadList(ContentReader& r, const json& obj, const char* key, std::vector<T>& out,
              const std::function<void(const json&, size_t, T&)>& read) {
    // Array records the failure itself when the list is missing or is not an array, so returning
    // false is enough here. A list that may be absent needs a check by the caller, as ReadCharSkin
    // does for "listComponent".
    const json* list = r.Array(obj, key);
    if (!list) return false;
    // Entries gather in a local list, so a problem in the middle leaves `out` as it was instead of
    // half filled.
    std::vector<T> items;
    items.reserve(list->size());
    // Testing ok() here stops the loop after the first bad entry, since later reads would do
    // nothing anyway.
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const json& entry = (*list)[i];
        // The scope must live until `read` returns, because messages take their trail from it. Its
        // destructor removes the label at the end of each pass and also on the break below.
        ContentReader::Scope scope(r, ContentReader::Entry(key, i, KeyOf(entry)));
        if (!entry.is_object()) {
            r.Fail("", "expected an object");
            break;
        }
        // A fresh value for each entry: optional fields that the file leaves out keep the defaults
        // of T, not the values of the previous entry.
        T item{};
        read(entry, i, item);
        items.push_back(std::move(item));
    }
    if (!r.ok()) return false;
    out = std::move(items);
    return true;
}

// The object itself is required, and so is its "mesh3D"; only "listColor" may be left out. The
// lookup comes before the scope, so a missing object is reported as a field of its parent, while
// problems inside it carry `key` in their trail.
void ReadObj3D(ContentReader& r, const json& obj, const char* key, Obj_3D& out) {
    const json* o = r.Object(obj, key);
    if (!o) return;
    ContentReader::Scope scope(r, key);
    r.OnlyKeys(*o, {"mesh3D", "listColor"});
    r.Text(*o, "mesh3D", out.mesh3D);
    r.ColorList(*o, "listColor", out.listColor, false);
}

// Only "lifeTime" and "speed" are required. The other fields keep what `d` held, and an omitted
// "mesh3D" is filled in afterwards by ReadWeapon.
void ReadDamage(ContentReader& r, const json& obj, DamageEntityData& d) {
    const json* o = r.Object(obj, "damagePrefab");
    if (!o) return;
    ContentReader::Scope scope(r, "damagePrefab");
    // This list and the reads below must change together: a field that is read but not listed here
    // makes the file fail as having an unknown field.
    r.OnlyKeys(*o, {"lifeTime", "spawnForwardOffset", "speed", "speedRotate", "isRotate", "isRotate_Y",
                    "isComeBack", "mesh3D", "radius_TriggerStop", "radius_TriggerDestroy",
                    "audioClip_GamePlay", "audioClip_ZombieCity", "audioClip_Attack"});
    r.Float(*o, "lifeTime", d.lifeTime);
    r.Float(*o, "speed", d.speed);
    r.Float(*o, "spawnForwardOffset", d.spawnForwardOffset, false);
    r.Int(*o, "speedRotate", d.speedRotate, false);
    r.Bool(*o, "isRotate", d.isRotate, false);
    r.Bool(*o, "isRotate_Y", d.isRotate_Y, false);
    r.Bool(*o, "isComeBack", d.isComeBack, false);
    r.Text(*o, "mesh3D", d.mesh3D, false);
    r.Float(*o, "radius_TriggerStop", d.radius_TriggerStop, false);
    r.Float(*o, "radius_TriggerDestroy", d.radius_TriggerDestroy, false);
    r.Text(*o, "audioClip_GamePlay", d.audioClip_GamePlay, false);
    r.Text(*o, "audioClip_ZombieCity", d.audioClip_ZombieCity, false);
    r.Text(*o, "audioClip_Attack", d.audioClip_Attack, false);
}

void ReadWeapon(ContentReader& r, const json& e, size_t index, WeaponData& w) {
    r.OnlyKeys(
        e, {"keyID", "nameWeapon", "info", "costUnlock", "amountVideoAds", "rangeAttackUI", "pos_WeaponUI",
            "rot_WeaponUI", "sca_WeaponUI", "rightHandObject", "damagePrefab", "idMat_Bright", "listSkin"});
    r.Text(e, "keyID", w.keyID);
    r.Text(e, "nameWeapon", w.nameWeapon);
    r.Text(e, "info", w.info, false);
    r.Int(e, "costUnlock", w.costUnlock);
    r.Int(e, "amountVideoAds", w.amountVideoAds, false);
    r.Float(e, "rangeAttackUI", w.rangeAttackUI, false);
    r.Vec3(e, "pos_WeaponUI", w.pos_WeaponUI, false);
    r.Vec3(e, "rot_WeaponUI", w.rot_WeaponUI, false);
    r.Float(e, "sca_WeaponUI", w.sca_WeaponUI, false);
    ReadObj3D(r, e, "rightHandObject", w.rightHandObject);
    ReadDamage(r, e, w.damagePrefab);
    // The id is the weapon's position in the list, so listWeapon[3] gets 3 and reordering the file
    // renumbers the weapons. "idWeapon" is not an accepted key in the file.
    w.damagePrefab.idWeapon = static_cast<int>(index);
    // Must follow both reads above, as it needs the final value of each mesh. A damage prefab with
    // no mesh, or with an empty text for it, takes the mesh held in the right hand.
    if (w.damagePrefab.mesh3D.empty()) w.damagePrefab.mesh3D = w.rightHandObject.mesh3D;
    r.Int(e, "idMat_Bright", w.idMat_Bright, false);
    // The type is spelled out because T cannot be deduced from a lambda passed as a std::function.
    // The list is nested, so its trail grows by one step: listWeapon[3] "hammer": listSkin[0].
    ReadList<WeaponSkinData>(r, e, "listSkin", w.listSkin, [&](const json& s, size_t, WeaponSkinData& skin) {
        r.OnlyKeys(s, {"listColor", "texture"});
        r.ColorList(s, "listColor", skin.listColor);
        r.Text(s, "texture", skin.texture, false);
    });
}

void ReadComponent(ContentReader& r, const json& e, CharSkin_Component& c) {
    r.OnlyKeys(e, {"skeleton", "pos_Skin", "rot_Skin", "sca_Skin", "isSkinMesh", "obj_3D", "texture",
                   "pos_Skin_Offer", "rot_Skin_Offer", "sca_Skin_Offer"});
    r.Enum(e, "skeleton", c.skeleton);
    r.Vec3(e, "pos_Skin", c.pos_Skin, false);
    r.Vec3(e, "rot_Skin", c.rot_Skin, false);
    r.Float(e, "sca_Skin", c.sca_Skin, false);
    r.Bool(e, "isSkinMesh", c.isSkinMesh, false);
    // "isSkinMesh" has to be read first, because it decides whether "obj_3D" may be missing. With
    // isSkinMesh true and no key, the object is skipped; with it false, ReadObj3D reports the
    // missing key. When the key is present it is read and checked in both cases.
    if (e.contains("obj_3D") || !c.isSkinMesh) ReadObj3D(r, e, "obj_3D", c.obj_3D);
    r.Text(e, "texture", c.texture, false);
    r.Vec3(e, "pos_Skin_Offer", c.pos_Skin_Offer, false);
    r.Vec3(e, "rot_Skin_Offer", c.rot_Skin_Offer, false);
    r.Float(e, "sca_Skin_Offer", c.sca_Skin_Offer, false);
}

// The index is unused; it is accepted so that the entry readers can be called alike.
void ReadCharSkin(ContentReader& r, const json& e, size_t, Data_CharSkin& s) {
    r.OnlyKeys(e, {"keyID", "nameCharSkin", "type", "property", "valueProperty", "costUnlock",
                   "amountVideoAds", "HideOnIOS", "idMaterial", "texure_Skin", "iconSkin", "listComponent"});
    r.Text(e, "keyID", s.keyID);
    r.Text(e, "nameCharSkin", s.nameCharSkin);
    r.Enum(e, "type", s.type);
    r.Enum(e, "property", s.property, false);
    r.Int(e, "valueProperty", s.valueProperty, false);
    r.Int(e, "costUnlock", s.costUnlock);
    r.Int(e, "amountVideoAds", s.amountVideoAds, false);
    r.Bool(e, "HideOnIOS", s.HideOnIOS, false);
    r.Int(e, "idMaterial", s.idMaterial, false);
    // The key has to be written exactly like this in the file, as OnlyKeys refuses any other
    // spelling.
    r.Text(e, "texure_Skin", s.texure_Skin, false);
    r.Text(e, "iconSkin", s.iconSkin, false);
    // ReadList treats its list as required, so this test is what makes the components optional.
    // Without the key the skin keeps its initial list.
    if (e.contains("listComponent")) {
        ReadList<CharSkin_Component>(
            r, e, "listComponent", s.listComponent,
            [&](const json& c, size_t, CharSkin_Component& comp) { ReadComponent(r, c, comp); });
    }
}

// All fields but "isNoAttack" are required, so a profile cannot silently fall back to defaults.
// The Min and Max of a pair are read independently and not compared here. "rate_MoveToItem"
// accepts a fraction, while "rate_MoveToEnemy" and "rate_NewNode" must be integers: 0.5 is refused
// for those two.
void ReadAI(ContentReader& r, const json& e, size_t, Data_AI& a) {
    r.OnlyKeys(
        e, {"rate_MoveToEnemy", "time_MoveToEnemy_Min", "time_MoveToEnemy_Max", "isMoveRangeAttack",
            "time_MoveRangeAttack_Min", "time_MoveRangeAttack_Max", "time_DelayAttack_Min",
            "time_DelayAttack_Max", "time_Attack_Min", "time_Attack_Max", "rate_NewNode",
            "time_MoveDodge_Min", "time_MoveDodge_Max", "time_MoveEnemy_Run_Min", "time_MoveEnemy_Run_Max",
            "time_MoveEnemy_Idle_Min", "time_MoveEnemy_Idle_Max", "rate_MoveToItem", "isNoAttack"});
    r.Int(e, "rate_MoveToEnemy", a.rate_MoveToEnemy);
    r.Float(e, "time_MoveToEnemy_Min", a.time_MoveToEnemy_Min);
    r.Float(e, "time_MoveToEnemy_Max", a.time_MoveToEnemy_Max);
    r.Bool(e, "isMoveRangeAttack", a.isMoveRangeAttack);
    r.Float(e, "time_MoveRangeAttack_Min", a.time_MoveRangeAttack_Min);
    r.Float(e, "time_MoveRangeAttack_Max", a.time_MoveRangeAttack_Max);
    r.Float(e, "time_DelayAttack_Min", a.time_DelayAttack_Min);
    r.Float(e, "time_DelayAttack_Max", a.time_DelayAttack_Max);
    r.Float(e, "time_Attack_Min", a.time_Attack_Min);
    r.Float(e, "time_Attack_Max", a.time_Attack_Max);
    r.Int(e, "rate_NewNode", a.rate_NewNode);
    r.Float(e, "time_MoveDodge_Min", a.time_MoveDodge_Min);
    r.Float(e, "time_MoveDodge_Max", a.time_MoveDodge_Max);
    r.Float(e, "time_MoveEnemy_Run_Min", a.time_MoveEnemy_Run_Min);
    r.Float(e, "time_MoveEnemy_Run_Max", a.time_MoveEnemy_Run_Max);
    r.Float(e, "time_MoveEnemy_Idle_Min", a.time_MoveEnemy_Idle_Min);
    r.Float(e, "time_MoveEnemy_Idle_Max", a.time_MoveEnemy_Idle_Max);
    r.Float(e, "rate_MoveToItem", a.rate_MoveToItem);
    r.Bool(e, "isNoAttack", a.isNoAttack, false);
}

// A stage is a list inside a list, so a message names both positions, as in listDataLevel[0]:
// listLevel[2]: field "rate_Dog": missing.
void ReadStage(ContentReader& r, const json& e, size_t, Data_ListLevel& stage) {
    r.OnlyKeys(e, {"listLevel"});
    ReadList<Data_Level>(r, e, "listLevel", stage.listLevel, [&](const json& d, size_t, Data_Level& day) {
        r.OnlyKeys(d, {"amountEnemy", "maxEnemyExist", "multi_Speed", "rate_Dog", "rate_MiniBoss"});
        r.Int(d, "amountEnemy", day.amountEnemy);
        r.Int(d, "maxEnemyExist", day.maxEnemyExist);
        r.Float(d, "multi_Speed", day.multi_Speed);
        r.Int(d, "rate_Dog", day.rate_Dog);
        r.Int(d, "rate_MiniBoss", day.rate_MiniBoss);
    });
}

// The hat's mesh object is required, but its position, rotation and scale may be left out and then
// keep the defaults of Data_Boss.
void ReadBoss(ContentReader& r, const json& e, size_t, Data_Boss& b) {
    r.OnlyKeys(e, {"sprite_Boss", "pos_Hat", "rot_Hat", "sca_Hat", "mesh_Hat"});
    r.Text(e, "sprite_Boss", b.sprite_Boss);
    r.Vec3(e, "pos_Hat", b.pos_Hat, false);
    r.Vec3(e, "rot_Hat", b.rot_Hat, false);
    r.Float(e, "sca_Hat", b.sca_Hat, false);
    ReadObj3D(r, e, "mesh_Hat", b.mesh_Hat);
}

// Every field is required. "dataAIStart" is taken as a plain integer, with no range check at this
// point.
void ReadMap(ContentReader& r, const json& e, size_t, Data_Map& m) {
    r.OnlyKeys(e, {"formUI", "amountAI", "maxAI", "icon", "dataAIStart"});
    r.Enum(e, "formUI", m.formUI);
    r.Int(e, "amountAI", m.amountAI);
    r.Int(e, "maxAI", m.maxAI);
    r.Text(e, "icon", m.icon);
    r.Int(e, "dataAIStart", m.dataAIStart);
}

void ReadAbility(ContentReader& r, const json& e, size_t index, Data_Ability& a) {
    r.OnlyKeys(e, {"ability_Type", "name_Ability", "des", "icon", "rate_StartGame", "rate_VideoAds"});
    // As with weapons, the id comes from the position in the list and cannot be set in the file.
    a.id = static_cast<int>(index);
    r.Enum(e, "ability_Type", a.ability_Type);
    r.Text(e, "name_Ability", a.name_Ability);
    r.Text(e, "des", a.des);
    r.Text(e, "icon", a.icon);
    r.Int(e, "rate_StartGame", a.rate_StartGame);
    r.Int(e, "rate_VideoAds", a.rate_VideoAds, false);
}

void ReadProperty(ContentReader& r, const json& e, size_t index, Data_Property& p) {
    r.OnlyKeys(e, {"property", "des", "icon", "valueUpgrade", "costUpgrade"});
    // The file names each upgrade's kind so that the order cannot be mixed up silently.
    Property kind = Property::ShieldTime;
    // The numeric value of the named kind must equal the entry's position. The comparison runs
    // only if Enum succeeded, so the initial value of `kind` is never compared. The kind is not
    // stored: after loading, the position alone tells which upgrade an entry is.
    if (r.Enum(e, "property", kind) && static_cast<size_t>(kind) != index) {
        r.Fail("property", std::string("upgrade ") + std::to_string(index) + " must be " +
                               std::string(EnumName(static_cast<Property>(index))) + ", not " +
                               std::string(EnumName(kind)));
    }
    // The three lists are read separately, and their lengths are not compared here.
    r.TextList(e, "des", p.des);
    r.Text(e, "icon", p.icon);
    r.FloatList(e, "valueUpgrade", p.valueUpgrade);
    r.IntList(e, "costUpgrade", p.costUpgrade);
}

using Reader = std::function<void(ContentReader&, const json&)>;

// The reader of each file, filling `c`.
std::vector<std::pair<const char*, Reader>> Readers(Catalogue& c) {
    // One entry here is enough to add a file, since FileNames, ReadFile and Load all work from
    // this table; its order decides which file's problem is reported first. The functions hold a
    // reference to `c`, so the table must not be used after that catalogue is gone. Building the
    // table reads nothing.
    return {
        {"weapons.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listWeapon"});
             ReadList<WeaponData>(r, j, "listWeapon", c.listWeapon,
                                  [&](const json& e, size_t i, WeaponData& w) { ReadWeapon(r, e, i, w); });
         }},
        {"char_skins.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listCharSkin"});
             ReadList<Data_CharSkin>(
                 r, j, "listCharSkin", c.listCharSkin,
                 [&](const json& e, size_t i, Data_CharSkin& s) { ReadCharSkin(r, e, i, s); });
         }},
        {"bot_profiles.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listDataAI"});
             ReadList<Data_AI>(r, j, "listDataAI", c.listDataAI,
                               [&](const json& e, size_t i, Data_AI& a) { ReadAI(r, e, i, a); });
         }},
        {"zombie_days.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listDataLevel"});
             ReadList<Data_ListLevel>(
                 r, j, "listDataLevel", c.listDataLevel,
                 [&](const json& e, size_t i, Data_ListLevel& s) { ReadStage(r, e, i, s); });
         }},
        {"bosses.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listDataBoss"});
             ReadList<Data_Boss>(r, j, "listDataBoss", c.listDataBoss,
                                 [&](const json& e, size_t i, Data_Boss& b) { ReadBoss(r, e, i, b); });
         }},
        {"maps.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listMap", "iconMapComingSoon"});
             ReadList<Data_Map>(r, j, "listMap", c.listMap,
                                [&](const json& e, size_t i, Data_Map& m) { ReadMap(r, e, i, m); });
             // Does nothing if the list above failed, so the first problem stays the one reported.
             r.Text(j, "iconMapComingSoon", c.iconMapComingSoon);
         }},
        {"abilities.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listAbility"});
             ReadList<Data_Ability>(
                 r, j, "listAbility", c.listAbility,
                 [&](const json& e, size_t i, Data_Ability& a) { ReadAbility(r, e, i, a); });
         }},
        {"upgrades.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listProperty"});
             ReadList<Data_Property>(
                 r, j, "listProperty", c.listProperty,
                 [&](const json& e, size_t i, Data_Property& p) { ReadProperty(r, e, i, p); });
         }},
        {"colours.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listColors", "listColorsChar", "listColors_SkinCustom"});
             // Each of the three lists is required and replaced separately; how their lengths
             // relate is not checked while reading.
             r.ColorList(j, "listColors", c.listColors);
             r.ColorList(j, "listColorsChar", c.listColorsChar);
             r.ColorList(j, "listColors_SkinCustom", c.listColors_SkinCustom);
         }},
        {"names.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listName"});
             r.TextList(j, "listName", c.listName);
         }},
        {"ranks.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"sprite_Ranks", "amountExp_NextRank"});
             r.TextList(j, "sprite_Ranks", c.sprite_Ranks);
             r.IntList(j, "amountExp_NextRank", c.amountExp_NextRank);
         }},
        {"tips.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"listContentLoading"});
             r.TextList(j, "listContentLoading", c.listContentLoading);
         }},
        {"tuning.json",
         [&](ContentReader& r, const json& j) {
             r.OnlyKeys(j, {"maxHP", "moveSpeed", "hugeBase", "hugeLevelUp", "amountKill_NextAbility",
                            "amountReward_ByTop", "MAX_DAY", "isNoUIGamePlay", "isUndying",
                            "idZombieCity_Boss", "isSkipTut", "isCheatGold", "idSurvival_Map", "frameRate"});
             // The fields down to "MAX_DAY" are required.
             r.Int(j, "maxHP", c.maxHP);
             r.Float(j, "moveSpeed", c.moveSpeed);
             r.Float(j, "hugeBase", c.hugeBase);
             r.Float(j, "hugeLevelUp", c.hugeLevelUp);
             r.IntList(j, "amountKill_NextAbility", c.amountKill_NextAbility);
             r.IntList(j, "amountReward_ByTop", c.amountReward_ByTop);
             r.Int(j, "MAX_DAY", c.MAX_DAY);
             // From here on the fields are optional and keep the value already in `c`: the
             // defaults of a new Catalogue under Load, or the caller's values when ReadFile is
             // called directly.
             r.Bool(j, "isNoUIGamePlay", c.isNoUIGamePlay, false);
             r.Bool(j, "isUndying", c.isUndying, false);
             r.Int(j, "idZombieCity_Boss", c.idZombieCity_Boss, false);
             r.Bool(j, "isSkipTut", c.isSkipTut, false);
             r.Bool(j, "isCheatGold", c.isCheatGold, false);
             r.Int(j, "idSurvival_Map", c.idSurvival_Map, false);
             r.Int(j, "frameRate", c.frameRate, false);
         }},
    };
}

}  // namespace

std::string CatalogueLoader::DefaultDirectory() {
    // The folder is fixed when the program is built, as the macro is expanded at compile time.
    return std::string(VANTOREL_ASSETS_DIR) + "/catalogue";
}

const std::vector<std::string>& CatalogueLoader::FileNames() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = [] {
        // This catalogue only gives Readers something to refer to. No reader is run on it, and the
        // names are copied out before it is destroyed.
        Catalogue c;
        std::vector<std::string> out;
        for (const auto& [name, read] : Readers(c)) out.push_back(name);
        return out;
    }();
    return names;
}

CatalogueStatus CatalogueLoader::ReadFile(const std::string& name, std::string_view text, Catalogue& into) {
    for (const auto& [file, read] : Readers(into)) {
        if (name != file) continue;
        try {
            // A new reader for each call, so a problem in one file does not block the reading of
            // another.
            ContentReader r(name);
            json root;
            if (r.Parse(text, root)) read(r, root);
            // The single place where the outcome of all the field reads is checked. On failure
            // `into` may already hold part of the file: if "maxHP" is good and "moveSpeed" is
            // mistyped, the new maxHP has been stored.
            return r.ok() ? CatalogueStatus::Ok() : CatalogueStatus::Fail(r.error());
        } catch (const std::exception& e) {  // out of memory on an absurd file
            return CatalogueStatus::Fail(name + ": could not be read: " + e.what());
        }
    }
    // Reached when no table entry has this exact name; the comparison is case-sensitive, so
    // "Weapons.json" ends here.
    return CatalogueStatus::Fail(name + ": not a file of the catalogue");
}

CatalogueStatus CatalogueLoader::Load(const std::string& directory, Catalogue& out) {
    // The files fill a local catalogue because ReadFile can leave its target partly changed; `out`
    // must not see that.
    Catalogue c;
    for (const std::string& name : FileNames()) {
        std::string text;
        if (!ContentFolder::ReadText(directory + "/" + name, text))
            return CatalogueStatus::Fail(name + ": cannot open " + directory + "/" + name);
        // Stops at the first bad file, so a message is about one file even if later ones have
        // problems too.
        if (CatalogueStatus status = ReadFile(name, text, c); !status) return status;
    }
    // Has to wait until all the files are in, because its rules compare lists that come from
    // different files.
    CatalogueStatus status = CatalogueValidator::Validate(c);
    if (!status) return status;
    // The only write to `out`. It replaces the whole catalogue, so nothing from an earlier load
    // survives, not even optional fields that the new files omit.
    out = std::move(c);
    return CatalogueStatus::Ok();
}

}  // namespace vantorel
