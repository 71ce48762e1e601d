// libFuzzer target for the whole start-up load of the save with its mending (DataLoader): the input
// is the text a returning player's store holds under "GameSave". Whatever it is, the load completes
// and the record afterwards has every index inside the catalogue, no counter below its least value,
// one list entry per catalogue weapon and skin with the first of each owned; the stored text is the
// record's own and reads back into it with no wrong field; a text that could not be read whole is
// kept aside as it was; and a second start on what was saved finds nothing more to mend.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "fuzz/fuzz_check.h"
#include "game/common/date_time.h"
#include "game/data/catalogue.h"
#include "game/data/data_loader.h"
#include "game/data/game_save_json.h"
#include "platform/memory_preference_store.h"
#include "platform/preference_store.h"
#include "tests/game/data/test_catalogue.h"

namespace {

using namespace vantorel;
using fuzz::Check;

// A small catalogue of every kind the load reconciles against (three weapons, four skins, two
// stages of days), so that an input costs little more than its own reading.
const Catalogue& Small() {
    static const Catalogue c = testing::TestCatalogue();
    return c;
}

bool In(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

void CheckMended(const GameSave& s, const Catalogue& c) {
    const int weapons = static_cast<int>(c.listWeapon.size());
    Check(In(s.idWeapon, 0, weapons - 1), "idWeapon");
    Check(In(s.idSkin, 0, static_cast<int>(c.listWeapon[s.idWeapon].listSkin.size()) - 1), "idSkin");
    Check(In(s.idCharSkin, 0, static_cast<int>(c.listCharSkin.size()) - 1), "idCharSkin");
    Check(In(s.idMaterial, 0, static_cast<int>(c.listColors.size()) - 1), "idMaterial");
    Check(In(s.rank, 0, static_cast<int>(c.amountExp_NextRank.size()) - 1), "rank");
    Check(In(s.idMode, -1, 2) && In(s.idMode_old, 0, 2), "modes");
    Check(In(s.zombie_level, 0, c.DayCount() - 1) && In(s.zombie_level_old, 0, c.DayCount() - 1), "days");
    const int abilities = static_cast<int>(c.listAbility.size());
    Check(In(s.idAbility_Cur, 0, abilities - 1) && In(s.idAbility_Cur_1, 0, abilities - 1) &&
              In(s.idAbility_Cur_2, 0, abilities - 1),
          "abilities");
    Check(s.updateProperty.size() == c.listProperty.size(), "one level per upgrade");
    for (size_t i = 0; i < s.updateProperty.size(); ++i)
        Check(In(s.updateProperty[i], 0, static_cast<int>(c.listProperty[i].costUpgrade.size())),
              "upgrade level");
    for (int v :
         {s.gold, s.goldIcrease, s.exp, s.amountClick_BtnPlay, s.playTime, s.playTime_Session,
          s.playTime_ZombieCity, s.sessionCount, s.secondsPlayed, s.amountInter, s.amountVideo, s.timeOffer})
        Check(v >= 0, "counters");
    Check(s.daysPlayed >= 1, "days played");
    for (const std::string* t :
         {&s.time, &s.timeInstall, &s.timeCompletedTutorial, &s.timeQuit, &s.timeOfflineEarning})
        Check(DateTime::Parse(*t).has_value(), "times in the date form");
    Check(s.gameMode && s.gameMode->size() == 3, "three mode records");
    for (const GameMode_Save& m : *s.gameMode)
        Check(In(m.idMap, 0, static_cast<int>(c.listMap.size()) - 1) && m.bestCore >= 0 && m.top >= 0,
              "mode record");
    Check(s.listWeapon && s.listWeapon->size() == c.listWeapon.size(), "one record per weapon");
    Check(s.listCharSkin && s.listCharSkin->size() == c.listCharSkin.size(), "one record per skin");
    for (size_t i = 0; i < s.listWeapon->size(); ++i) {
        const Weapon_Save& w = (*s.listWeapon)[i];
        Check(w.keyID == c.listWeapon[i].keyID && w.amountVideAds >= 0, "weapon record");
    }
    for (size_t i = 0; i < s.listCharSkin->size(); ++i) {
        const CharSkin_Save& k = (*s.listCharSkin)[i];
        Check(k.keyID == c.listCharSkin[i].keyID && k.amountVideAds >= 0, "skin record");
    }
    Check(s.listWeapon->at(0).isUnlock && s.listWeapon->at(0).isBuy, "weapon 0 owned");
    Check(s.listCharSkin->at(0).isUnlock && s.listCharSkin->at(0).isBuy, "skin 0 owned");
}

// One start-up on the store; the catalogue is this run's copy (the load writes colours into it).
void StartUp(Catalogue& catalogue) {
    DataLoader::Reset();
    DataLoaderServices services;
    services.catalogue = &catalogue;
    services.deviceUniqueIdentifier = [] { return std::string("fuzz-device"); };
    DataLoader::SetServices(std::move(services));
    DataLoader::LoadData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool clock = [] {
        DateTime::SetNowProvider([] { return DateTime{2024, 6, 11, 10, 0, 0}; });
        return true;
    }();
    (void)clock;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto store = std::make_shared<MemoryPreferenceStore>();
    PlayerPrefs::SetStore(store);
    store->SetString(DataLoader::kSaveKey, text);
    store->Save();
    const GameSaveJson::ReadResult read = GameSaveJson::Read(text);

    Catalogue first = Small();
    StartUp(first);
    Check(DataLoader::isLoaded && DataLoader::gameSave, "the load completes");
    const GameSave& save = *DataLoader::gameSave;
    CheckMended(save, first);
    const std::string stored = store->GetString(DataLoader::kSaveKey);
    Check(stored == GameSaveJson::Write(save), "the stored text is the record's own");
    const GameSaveJson::ReadResult back = GameSaveJson::Read(stored);
    Check(back.kind == GameSaveJson::ReadResult::Kind::Record && back.wrongFieldCount == 0,
          "it reads back whole");
    Check(back.record == save, "it reads back into the same record");
    const bool partly = read.kind == GameSaveJson::ReadResult::Kind::Unreadable ||
                        (read.kind == GameSaveJson::ReadResult::Kind::Record && read.wrongFieldCount > 0);
    if (partly)
        Check(store->GetString(DataLoader::kUnreadableKey) == text, "an unreadable text is kept aside");

    // The next start reads what was saved: nothing is left to mend.
    const GameSave saved = save;
    Catalogue second = Small();
    LogCapture log;
    StartUp(second);
    for (const LogCapture::Line& line : log.lines())
        Check(line.text.find("GameSave:") == std::string::npos ||
                  line.text.find("chosen colours") != std::string::npos,
              "a second start mends nothing");
    CheckMended(*DataLoader::gameSave, second);
    Check(DataLoader::gameSave->gold == saved.gold && DataLoader::gameSave->idWeapon == saved.idWeapon &&
              DataLoader::gameSave->listWeapon == saved.listWeapon,
          "a second start keeps the progress");
    DataLoader::Reset();
    PlayerPrefs::SetStore(nullptr);
    return 0;
}
