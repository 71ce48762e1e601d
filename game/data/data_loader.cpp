/*
 * Loads the player's save record at start-up, makes it agree with the catalogue and writes it
 * back. LoadData drives the other steps: text from PlayerPrefs becomes a GameSave, indexes and
 * counters are brought into range, the run is counted and reported, and the mode, weapon and skin
 * lists are rebuilt before SaveGame stores the result. The steps share the static gameSave and the
 * services struct, whose catalogue has to be set first. Later steps index the catalogue with
 * values that earlier ones mended, so their order matters.
 */
#include "game/data/data_loader.h"

#include <cassert>
#include <climits>
#include <exception>
#include <vector>

#include "engine/core/log.h"
#include "game/common/date_time.h"
#include "game/common/player_notices.h"
#include "game/data/game_save_json.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

// The one instance is built on first use, so it does not depend on the initialization order of
// other statics. Callers get a reference to it and change it in place.
DataLoaderServices& Services() {
    static DataLoaderServices s;
    return s;
}

// Counters that a stored record may hold at their top must not wrap around.
void AddOne(int& counter) {
    if (counter < INT_MAX) ++counter;
}

// The listed parts of `total`, with how many more there were: a log line quotes a bounded amount
// of what was stored.
std::string Join(const std::vector<std::string>& parts, size_t total) {
    // With two parts and a total of 5 the result is "a; b; and 3 more".
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += "; ";
        out += p;
    }
    if (total > parts.size()) out += "; and " + std::to_string(total - parts.size()) + " more";
    return out;
}

// A stored text quoted in a message: its start only, without control characters.
std::string Quote(const std::string& text) {
    constexpr size_t kQuoted = 40;
    std::string out = "\"";
    // The cast matters where char is signed: bytes of non-ASCII text would be negative there,
    // compare below 0x20 and turn into '?'.
    for (char c : text.substr(0, kQuoted)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > kQuoted) out += "...";
    return out + "\"";
}

// A counter that only grows or an amount that cannot be negative, stored below its least value (an
// edited or damaged save), starts again from that value, with a warning naming the field.
void MendCounter(const std::string& field, int& value, int least) {
    if (value >= least) return;
    Log::Warning("GameSave: {} {} is below {}; it becomes {}", field, value, least, least);
    value = least;
}

// Brings `value` into lo..hi (inclusive) by putting `replacement` there, with a warning naming
// the field. Returns true when it had to.
bool Mend(const char* field, int& value, int lo, int hi, int replacement) {
    // With an empty range (hi below lo, as for a count of 0) no value passes and the replacement
    // is used. The replacement itself is not checked, so callers pass one that fits.
    if (value >= lo && value <= hi) return false;
    Log::Warning("GameSave: {} {} is outside the catalogue ({}..{}); it becomes {}", field, value, lo, hi,
                 replacement);
    value = replacement;
    return true;
}

// Keeps a preferred default usable with a short catalogue: a preferred index of 3 stays 3 with
// four entries and becomes 0 with three.
int DefaultIfInRange(int preferred, int count) {
    return preferred < count ? preferred : 0;
}

}  // namespace

void DataLoader::SetServices(DataLoaderServices services) {
    Services() = std::move(services);
}

DataLoaderServices& DataLoader::services() {
    return Services();
}

GameSave DataLoader::NewRecord() {
    GameSave save;
    // The record is usable without an identifier: when the service is unset or throws a
    // std::exception, user_id keeps its default and the load goes on.
    if (Services().deviceUniqueIdentifier) {
        try {
            save.user_id = Services().deviceUniqueIdentifier();
        } catch (const std::exception& e) {
            Log::Error("DataLoader: the device identifier could not be read: {}", e.what());
        }
    }
    return save;
}

// Works on memory and does not remove the stored record here. The services go too, so SetServices
// has to supply the catalogue again before the next LoadData.
void DataLoader::Reset() {
    isLoaded = false;
    AOA_FirstOpen = true;
    AOA_SessionStart = true;
    AOA_SwitchApps = true;
    AOA_SwitchApps_Seconds = 15;
    config_max_day_send_revenue = 1;
    min_value_revenue = 1;
    dayOpen_DayZ = 2;
    idWeaponBest = 0;
    keptAsideUnder.clear();
    keptAsideWhole = false;
    PlayerNotices::Reset();  // what this run had to tell the player goes with it
    gameSave.reset();
    gameSave_BackUp.reset();
    Services() = DataLoaderServices{};
}

void DataLoader::LoadData() {
    // A record already in memory ends the load as well, so the stored one cannot replace it
    // halfway through a run.
    if (isLoaded || gameSave) return;
    assert(Services().catalogue && "GameManager sets the catalogue before the load");
    Catalogue& catalogue = *Services().catalogue;

    // The fresh record comes first, so a missing key, a stored null and an unreadable text all
    // continue with valid defaults. Only a readable record replaces it.
    gameSave = std::make_shared<GameSave>(NewRecord());
    if (PlayerPrefs::HasKey(kSaveKey)) {
        const std::string text = PlayerPrefs::GetString(kSaveKey);
        GameSaveJson::ReadResult read = GameSaveJson::Read(text);
        switch (read.kind) {
            case GameSaveJson::ReadResult::Kind::Record:
                *gameSave = std::move(read.record);
                if (!read.wrongFields.empty()) {
                    // The readable part of the record is still used. Its text is set aside now
                    // because SaveGame at the end of the load overwrites kSaveKey.
                    KeepUnreadable(text);
                    Log::Error(
                        "GameSave: {} stored value(s) had the wrong type and keep their defaults ({}); "
                        "the stored text is kept under \"{}\"",
                        read.wrongFieldCount, Join(read.wrongFields, read.wrongFieldCount), kUnreadableKey);
                }
                CheckTimes(*gameSave, text);
                break;
            case GameSaveJson::ReadResult::Kind::Null:
                break;
            case GameSaveJson::ReadResult::Kind::Unreadable:
                KeepUnreadable(text);
                keptAsideWhole = true;
                Log::Error("GameSave: {}; the stored text is kept under \"{}\" and a new record starts",
                           read.error, kUnreadableKey);
                break;
        }
    }

    // The key and skin are read before BringIntoRange, which may replace both indexes. If the
    // stored index is 12 and the catalogue now has 10 weapons, idWeapon becomes 0, but the key can
    // still find the weapon at its new place.
    const std::optional<std::string> equippedKey = EquippedWeaponKey(*gameSave);
    const int storedSkin = gameSave->idSkin;
    // CountRun needs counters that are not negative, and ReportStart uses idWeapon as an index
    // into the catalogue, so the mending goes before both.
    BringIntoRange(*gameSave, catalogue);
    CountRun(*gameSave);
    ReportStart(*gameSave, catalogue);

    // LoadMode guarantees that gameMode holds a list, which BringMapsIntoRange dereferences
    // without a check.
    LoadMode();
    BringMapsIntoRange(*gameSave, catalogue);
    LoadListWeapon();
    // This needs the rebuilt weapon list, where record i belongs to catalogue weapon i. Before the
    // rebuild the positions could differ.
    FollowEquippedWeapon(equippedKey, storedSkin);
    LoadWeaponColours();
    LoadListCharSkin();

    // The result is not checked: if the store cannot write, the load still counts as complete and
    // the game runs on the record in memory.
    SaveGame();
    isLoaded = true;
}

bool DataLoader::SaveGame() {
    if (!gameSave) {
        // A cleared gameSave is recovered from the backup pointer if there is one, else replaced
        // by a new record, so there is something to write in either case. The two log texts say
        // that gameSave was null and whether the backup helped.
        if (gameSave_BackUp) {
            gameSave = gameSave_BackUp;
            Log::Error("gameSave bị null, backup thành công");
        } else {
            gameSave = std::make_shared<GameSave>(NewRecord());
            Log::Error("gameSave bị null, backup ko thành công. Reset data");
        }
    }
    // Both pointers now share one record. The backup keeps it alive if gameSave is cleared; it is
    // not a separate copy of older values.
    gameSave_BackUp = gameSave;
    PlayerPrefs::SetString(kSaveKey, GameSaveJson::Write(*gameSave));
    if (PlayerPrefs::Save()) return true;
    if (Services().onSaveFailed) Services().onSaveFailed();
    return false;
}

// Looks through all slots for the same text before using a free one, so loading the same damaged
// record again does not fill a second slot. Without a match the text goes to the first free slot.
// If slots 1 and 2 hold other texts, it goes to slot 3. The flush is left to the SaveGame that
// ends the load.
void DataLoader::KeepUnreadable(const std::string& text) {
    static constexpr const char* kSlots[] = {kUnreadableKey, "GameSave_unreadable_2", "GameSave_unreadable_3",
                                             "GameSave_unreadable_4", "GameSave_unreadable_5"};
    const char* freeSlot = nullptr;
    for (const char* slot : kSlots) {
        if (!PlayerPrefs::HasKey(slot)) {
            if (!freeSlot) freeSlot = slot;
            continue;
        }
        if (PlayerPrefs::GetString(slot) == text) {  // kept already
            keptAsideUnder = slot;
            return;
        }
    }
    if (!freeSlot) {
        Log::Error("GameSave: every slot for unreadable records is taken; this stored text is not kept");
        return;
    }
    PlayerPrefs::SetString(freeSlot, text);
    keptAsideUnder = freeSlot;
}

// Replaces each time that does not parse, so later code can read them all. If LoadData has already
// set the same text aside for wrong types, KeepUnreadable finds it and takes no further slot.
void DataLoader::CheckTimes(GameSave& save, const std::string& storedText) {
    // Taken once, so all times replaced in this call refer to the same moment.
    const DateTime now = DateTime::Now();
    std::vector<std::string> bad;
    auto check = [&](const char* field, std::string& value, const DateTime& replacement) {
        if (DateTime::Parse(value)) return;
        bad.push_back(std::string(field) + " " + Quote(value));
        value = replacement.ToText();
    };
    // A bad `time` counts as today: the day counter then sees no new day.
    check("time", save.time, now);
    check("timeInstall", save.timeInstall, now);
    check("timeCompletedTutorial", save.timeCompletedTutorial, now);
    check("timeQuit", save.timeQuit, now);
    // Two hours back instead of now: a load at 15:00 stores 13:00 of the same day.
    check("timeOfflineEarning", save.timeOfflineEarning, now.AddSeconds(-2 * 3600));
    if (bad.empty()) return;
    KeepUnreadable(storedText);
    Log::Error(
        "GameSave: time(s) not in the form dd/MM/yyyy HH:mm:ss ({}) are set to now; the stored text is "
        "kept under \"{}\"",
        Join(bad, bad.size()), kUnreadableKey);
}

void DataLoader::CountRun(GameSave& save) {
    // A new record counts no session or day here and keeps its initial counters; it only gets
    // vibration switched on.
    if (save.isNew) {
        PlayerPrefs::SetInt(kVibrateKey, 1);
        return;
    }
    AddOne(save.sessionCount);
    // `time` is readable here: a stored one went through CheckTimes, a new one is now.
    const DateTime now = DateTime::Now();
    const DateTime saved = DateTime::Parse(save.time).value_or(now);
    // Days are compared, not elapsed hours: a save at 23:59 followed by a start at 00:01 counts a
    // new day. A gap of several days adds one, and a clock set back adds nothing and leaves `time`
    // as it was.
    if (saved.DayKey() < now.DayKey()) {
        save.time = now.ToText();
        AddOne(save.daysPlayed);
    }
}

void DataLoader::BringIntoRange(GameSave& save, const Catalogue& catalogue) {
    const int weapons = static_cast<int>(catalogue.listWeapon.size());
    assert(weapons > 0 && "the catalogue has weapons");
    // The second skin is the default where a weapon has more than one; otherwise it is index 0.
    auto defaultSkin = [&](int weapon) { return catalogue.listWeapon[weapon].listSkin.size() > 1 ? 1 : 0; };
    // The skin index only has meaning for its weapon. When the weapon is replaced, the skin is
    // reset with it; otherwise it is checked against that weapon's own skin count.
    if (Mend("idWeapon", save.idWeapon, 0, weapons - 1, 0)) {
        save.idSkin = defaultSkin(0);
    } else {
        const int skins = static_cast<int>(catalogue.listWeapon[save.idWeapon].listSkin.size());
        Mend("idSkin", save.idSkin, 0, skins - 1, defaultSkin(save.idWeapon));
    }
    Mend("idCharSkin", save.idCharSkin, 0, static_cast<int>(catalogue.listCharSkin.size()) - 1, 0);
    const int colours = static_cast<int>(catalogue.listColors.size());
    Mend("idMaterial", save.idMaterial, 0, colours - 1, DefaultIfInRange(3, colours));
    const int ranks = static_cast<int>(catalogue.amountExp_NextRank.size());
    // Values past the end fall to the last entry, so a shrunk catalogue costs the player as little
    // progress as possible. With 10 ranks, a stored 12 becomes 9 and a stored -3 becomes 0. The
    // day indexes below follow the same rule.
    Mend("rank", save.rank, 0, ranks - 1, save.rank < 0 ? 0 : ranks - 1);
    // -1 is a legal value for idMode but not for idMode_old, hence the different lower bounds.
    Mend("idMode", save.idMode, -1, GameMode_Save::kModeCount - 1, 1);
    Mend("idMode_old", save.idMode_old, 0, GameMode_Save::kModeCount - 1, 1);
    const int days = catalogue.DayCount();
    Mend("zombie_level", save.zombie_level, 0, days - 1, save.zombie_level < 0 ? 0 : days - 1);
    Mend("zombie_level_old", save.zombie_level_old, 0, days - 1, save.zombie_level_old < 0 ? 0 : days - 1);
    const int abilities = static_cast<int>(catalogue.listAbility.size());
    Mend("idAbility_Cur", save.idAbility_Cur, 0, abilities - 1, DefaultIfInRange(6, abilities));
    Mend("idAbility_Cur_1", save.idAbility_Cur_1, 0, abilities - 1, DefaultIfInRange(6, abilities));
    Mend("idAbility_Cur_2", save.idAbility_Cur_2, 0, abilities - 1, DefaultIfInRange(11, abilities));

    const std::pair<const char*, int*> counters[] = {{"gold", &save.gold},
                                                     {"goldIcrease", &save.goldIcrease},
                                                     {"exp", &save.exp},
                                                     {"amountClick_BtnPlay", &save.amountClick_BtnPlay},
                                                     {"playTime", &save.playTime},
                                                     {"playTime_Session", &save.playTime_Session},
                                                     {"playTime_ZombieCity", &save.playTime_ZombieCity},
                                                     {"sessionCount", &save.sessionCount},
                                                     {"secondsPlayed", &save.secondsPlayed},
                                                     {"amountInter", &save.amountInter},
                                                     {"amountVideo", &save.amountVideo},
                                                     {"timeOffer", &save.timeOffer}};
    // Each pair holds a pointer, so the copy made by the loop still writes into the record.
    for (auto [field, value] : counters) MendCounter(field, *value, 0);
    MendCounter("daysPlayed", save.daysPlayed, 1);  // the day of the first start counts

    const size_t upgrades = catalogue.listProperty.size();
    if (save.updateProperty.size() != upgrades) {
        Log::Warning("GameSave: updateProperty has {} levels for {} upgrades; missing levels start at 0",
                     save.updateProperty.size(), upgrades);
        // Makes the list match the catalogue entry for entry, which the loop below relies on.
        // Three stored levels for four upgrades gain a 0, and surplus levels at the end are cut.
        save.updateProperty.resize(upgrades, 0);
    }
    for (size_t i = 0; i < upgrades; ++i) {
        // The top level equals the number of prices, as each price buys one level: five prices
        // allow levels 0 to 5, both included.
        const int maxLevel = static_cast<int>(catalogue.listProperty[i].costUpgrade.size());
        int& level = save.updateProperty[i];
        const std::string field = "updateProperty[" + std::to_string(i) + "]";
        Mend(field.c_str(), level, 0, maxLevel, level < 0 ? 0 : maxLevel);
    }
}

// Runs on the list LoadMode has built, so every mode has an entry. It also covers the fixed map of
// mode 0, which falls to the last map if the catalogue has fewer than three.
void DataLoader::BringMapsIntoRange(GameSave& save, const Catalogue& catalogue) {
    const int maps = static_cast<int>(catalogue.listMap.size());
    assert(maps > 0 && "the catalogue has maps");
    for (GameMode_Save& mode : *save.gameMode) {
        const std::string field = "gameMode[" + std::to_string(mode.id) + "].idMap";
        // A zone beyond a shrunk catalogue becomes its last zone, the furthest the player can be.
        Mend(field.c_str(), mode.idMap, 0, maps - 1, mode.idMap < 0 ? 0 : maps - 1);
        const std::string at = "gameMode[" + std::to_string(mode.id) + "].";
        MendCounter(at + "bestCore", mode.bestCore, 0);
        MendCounter(at + "top", mode.top, 0);
    }
}

void DataLoader::ReportStart(const GameSave& save, const Catalogue& catalogue) {
    DataLoaderServices& s = Services();
    // Each call has its own try block, so a std::exception from one is logged and neither the
    // later calls nor the load are stopped.
    if (s.post_event_start_session) {
        try {
            s.post_event_start_session(save.playTime, save.idMaterial,
                                       catalogue.listWeapon[save.idWeapon].nameWeapon, save.idSkin);
        } catch (const std::exception& e) {
            Log::Error("DataLoader: post_event_start_session failed: {}", e.what());
        }
    }
    if (s.OnSetUserProperty) {
        bool ok = false;
        // This text stands when the call returns false; an exception replaces it with its own
        // message.
        std::string why = "it reported a failure";
        try {
            ok = s.OnSetUserProperty();
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!ok) Log::Error("DataLoader: OnSetUserProperty failed ({}); the load goes on", why);
    }
    if (s.OnStart) {
        try {
            s.OnStart();
        } catch (const std::exception& e) {
            Log::Error("DataLoader: AdsManager OnStart failed: {}", e.what());
        }
    }
}

// Starts from the initial entry of each mode and copies stored values over it by position. Modes
// missing from an older list keep their initial values, entries beyond kModeCount are dropped, and
// the id is not taken from the stored entry.
void DataLoader::LoadMode() {
    std::vector<GameMode_Save> modes;
    for (int i = 0; i < GameMode_Save::kModeCount; ++i) modes.push_back(GameMode_Save::Initial(i));
    if (gameSave->gameMode) {
        const std::vector<GameMode_Save>& stored = *gameSave->gameMode;
        for (size_t i = 0; i < modes.size() && i < stored.size(); ++i) {
            modes[i].bestCore = stored[i].bestCore;
            modes[i].top = stored[i].top;
            modes[i].idMap = stored[i].idMap;
        }
    }
    modes[0].idMap = 2;  // Battle IO always plays map 2
    gameSave->gameMode = std::move(modes);
}

// Builds one record per catalogue weapon, in catalogue order, and fills it from the stored record
// with the same keyID. Progress therefore survives a reordered catalogue, a new weapon starts with
// its initial record, and a stored key that the catalogue lacks is dropped.
void DataLoader::LoadListWeapon() {
    const std::vector<WeaponData>& catalogue = Services().catalogue->listWeapon;
    std::vector<Weapon_Save> list;
    list.reserve(catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const WeaponData& weapon = catalogue[i];
        const std::vector<Color>* colours = weapon.listSkin.empty() ? nullptr : &weapon.listSkin[0].listColor;
        Weapon_Save record(static_cast<int>(i), weapon.keyID, colours);
        if (gameSave->listWeapon) {
            for (const Weapon_Save& stored : *gameSave->listWeapon) {
                // The search does not stop at a match, so if a key is stored twice the later
                // record wins.
                if (stored.keyID != record.keyID) continue;
                record.isUnlock = stored.isUnlock;
                record.amountVideAds = stored.amountVideAds;
                MendCounter("listWeapon[" + std::to_string(i) + "].amountVideAds", record.amountVideAds, 0);
                record.listColor = stored.listColor;
                // An absent or empty unlock list does not replace the one the new record was built
                // with.
                if (stored.listUnlock && !stored.listUnlock->empty()) record.listUnlock = stored.listUnlock;
            }
        }
        // Weapon 0 is owned whatever was stored, because FollowEquippedWeapon falls back to it.
        if (i == 0) {
            record.isBuy = true;
            record.isUnlock = true;
        }
        // Overwritten at each unlocked weapon, so the last one stays: with 0, 2 and 5 unlocked the
        // result is 5.
        if (record.isUnlock) idWeaponBest = static_cast<int>(i);
        list.push_back(std::move(record));
    }
    gameSave->listWeapon = std::move(list);
}

// Looks the index up in the stored list, not in the catalogue, so it has to run before
// LoadListWeapon replaces that list. No list or an index outside it gives nullopt.
std::optional<std::string> DataLoader::EquippedWeaponKey(const GameSave& save) {
    if (!save.listWeapon || save.idWeapon < 0 ||
        static_cast<size_t>(save.idWeapon) >= save.listWeapon->size())
        return std::nullopt;
    return (*save.listWeapon)[static_cast<size_t>(save.idWeapon)].keyID;
}

void DataLoader::FollowEquippedWeapon(const std::optional<std::string>& key, int storedSkin) {
    const std::vector<WeaponData>& catalogue = Services().catalogue->listWeapon;
    const std::vector<Weapon_Save>& records = *gameSave->listWeapon;
    auto defaultSkin = [&](int weapon) {
        return catalogue[static_cast<size_t>(weapon)].listSkin.size() > 1 ? 1 : 0;
    };
    // A record without keys has nothing to follow: its index (already in range) stands.
    int target = gameSave->idWeapon;
    if (key) {
        // -1 marks a key that was not found. It is tested first below, before target is used as an
        // index.
        target = -1;
        for (size_t i = 0; i < catalogue.size() && target < 0; ++i)
            if (catalogue[i].keyID == *key) target = static_cast<int>(i);
    }
    if (target < 0 || !records[static_cast<size_t>(target)].isUnlock) {
        Log::Warning("GameSave: the equipped weapon {} ({}) is {}; weapon 0 is equipped", gameSave->idWeapon,
                     key.value_or("no key"), target < 0 ? "no longer in the catalogue" : "not the player's");
        gameSave->idWeapon = 0;
        gameSave->idSkin = defaultSkin(0);
        return;
    }
    if (target == gameSave->idWeapon) return;  // in its place; its skin was checked with the range
    gameSave->idWeapon = target;
    const int skins = static_cast<int>(catalogue[static_cast<size_t>(target)].listSkin.size());
    // Uses the skin as it was stored, since the one in the record may have been fitted to the
    // weapon at the old index. A stored 4 could have become 1 for a weapon with three skins, yet
    // it is valid again if the followed weapon has six.
    gameSave->idSkin = storedSkin >= 0 && storedSkin < skins ? storedSkin : defaultSkin(target);
}

// Overwrites the catalogue's own colours in memory, so it has to come after LoadListWeapon, which
// builds new records from the authored ones.
void DataLoader::LoadWeaponColours() {
    std::vector<WeaponData>& catalogue = Services().catalogue->listWeapon;
    const auto& records = gameSave->listWeapon;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // A weapon whose record cannot give every slot a colour stops the copy before it is
        // touched: it and the weapons after it keep their authored colours.
        if (!records || i >= records->size() || catalogue[i].listSkin.empty()) {
            Log::Error("?");
            return;
        }
        std::vector<Color>& slots = catalogue[i].listSkin[0].listColor;
        const auto& chosen = (*records)[i].listColor;
        if (!chosen || chosen->size() < slots.size()) {
            Log::Error("?");
            Log::Warning(
                "GameSave: weapon {} ({}) has {} chosen colours for {} slots; it and the weapons after it "
                "keep their authored colours",
                i, catalogue[i].keyID, chosen ? chosen->size() : 0, slots.size());
            return;
        }
        // Only the catalogue's slots are filled; further chosen colours are ignored. x, y and z
        // become the first three colour components and the fourth is fixed at 1.
        for (size_t j = 0; j < slots.size(); ++j) {
            const Vector3& c = (*chosen)[j];
            slots[j] = Color(c.x, c.y, c.z, 1.0f);
        }
    }
}

// Follows the same scheme as LoadListWeapon: one record per catalogue skin, matched by keyID, with
// the last match winning and unknown keys dropped.
void DataLoader::LoadListCharSkin() {
    const std::vector<Data_CharSkin>& catalogue = Services().catalogue->listCharSkin;
    std::vector<CharSkin_Save> list;
    list.reserve(catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        CharSkin_Save record(static_cast<int>(i), catalogue[i].keyID);
        if (gameSave->listCharSkin) {
            for (const CharSkin_Save& stored : *gameSave->listCharSkin) {
                if (stored.keyID != record.keyID) continue;
                record.isBuy = stored.isBuy;
                record.isUnlock = stored.isUnlock;
                record.amountVideAds = stored.amountVideAds;
                MendCounter("listCharSkin[" + std::to_string(i) + "].amountVideAds", record.amountVideAds, 0);
                record.play1Game_Unlock1Time = stored.play1Game_Unlock1Time;
            }
        }
        // Entry 0 stays owned whatever was stored, since idCharSkin falls back to it when its
        // index is out of range.
        if (i == 0) {
            record.isBuy = true;
            record.isUnlock = true;
        }
        list.push_back(std::move(record));
    }
    gameSave->listCharSkin = std::move(list);
    // LoadData has already checked this index, but the method is public and can be called without
    // that step.
    if (gameSave->idCharSkin >= static_cast<int>(gameSave->listCharSkin->size())) gameSave->idCharSkin = 0;
}

}  // namespace vantorel
