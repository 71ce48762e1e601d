/*
 * Runs the loading and saving of the player's record against an in-memory store, a fixed clock and
 * a small test catalogue, and checks what the next run would read. A test first sets the clock or
 * the stored text, then calls Start(), which clears the loader's static state, reopens the store,
 * rebuilds the catalogue and loads; afterwards it looks at Stored(), the log or the texts kept
 * aside. The service callbacks write their calls into calls_, so that order and arguments can be
 * compared. Loader, clock and store are shared by the whole process, so TearDown has to reset
 * them.
 */
#include "game/data/data_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/common/date_time.h"
#include "game/data/game_save_json.h"
#include "tests/game/data/memory_preference_store.h"
#include "tests/game/data/test_catalogue.h"

namespace vantorel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::MemoryPreferenceStore;

// Each Start() is one start-up of the app on the same device: the run's statics are forgotten,
// the store is reopened from what was saved, and the load runs at the clock's current time.
class DataLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_ = std::make_shared<MemoryPreferenceStore>();
        // The fixture keeps its own pointer to the store as well, to read what was saved, count
        // the saves and make them fail.
        PlayerPrefs::SetStore(store_);
        // Stored times are written day first, so this one appears below as "10/05/2024 12:00:00".
        SetNow({2024, 5, 10, 12, 0, 0});
    }
    void TearDown() override {
        DataLoader::Reset();
        // The clock's lambda captures this fixture and must be replaced before the fixture is
        // destroyed.
        DateTime::SetNowProvider({});
        PlayerPrefs::SetStore(nullptr);
    }

    void SetNow(DateTime now) {
        now_ = now;
        // The time stands still until the next SetNow, so expected times can be exact to the
        // second.
        DateTime::SetNowProvider([this] { return now_; });
    }

    DataLoaderServices Services() {
        DataLoaderServices s;
        // The loader gets a pointer, so what it changes in the catalogue shows up in catalogue_.
        s.catalogue = &catalogue_;
        s.deviceUniqueIdentifier = [] { return std::string("device-42"); };
        s.post_event_start_session = [this](int playTime, int idMaterial, const std::string& weapon,
                                            int idSkin) {
            calls_.push_back("start_session " + std::to_string(playTime) + " " + std::to_string(idMaterial) +
                             " " + weapon + " " + std::to_string(idSkin));
        };
        s.OnSetUserProperty = [this] {
            // Counted already; colours not yet copied (authored skin-0 colour still there); not saved yet.
            const bool coloursCopied = catalogue_.listWeapon[0].listSkin[0].listColor[0] == Color(0, 0, 0, 1);
            // The state is turned into text during the call, because the load goes on to save
            // afterwards. The difference to savesAtStart_ leaves out saves made before this start.
            calls_.push_back(
                "user_properties sessionCount=" + std::to_string(DataLoader::gameSave->sessionCount) +
                " reconciled=" + (coloursCopied ? "yes" : "no") +
                " saves=" + std::to_string(store_->saveCount() - savesAtStart_));
            return userPropertiesOk_;
        };
        s.OnStart = [this] { calls_.push_back("ads_start"); };
        return s;
    }

    void Start() {
        // Reset has to come first: with a record still loaded, LoadData changes nothing.
        DataLoader::Reset();
        store_->Reopen();
        // A load can write colours into the catalogue, so each start gets a new one, and
        // editCatalogue_ is applied to it before the loader sees it.
        catalogue_ = testing::TestCatalogue();
        if (editCatalogue_) editCatalogue_(catalogue_);  // this version's catalogue
        calls_.clear();
        savesAtStart_ = store_->saveCount();
        DataLoader::SetServices(Services());
        DataLoader::LoadData();
    }

    // What a later run would read.
    GameSave Stored() const {
        // Parses the saved text instead of looking at DataLoader::gameSave, so a change that was
        // never saved is noticed. ASSERT cannot be used in a function that returns a value, so a
        // wrong kind fails the test but still returns a record.
        auto r = GameSaveJson::Read(store_->DiskString(DataLoader::kSaveKey));
        EXPECT_EQ(r.kind, GameSaveJson::ReadResult::Kind::Record);
        return r.record;
    }

    // The first start-up finishing, as GameManager ends it: the record is no longer new.
    void FinishFirstStartUp() {
        // The flag must be cleared before the save, so that the next Start() finds the record of a
        // returning player.
        DataLoader::gameSave->isNew = false;
        DataLoader::SaveGame();
    }

    void StoreText(const std::string& text) {
        store_->SetString(DataLoader::kSaveKey, text);
        // Start() reopens the store from what was saved, so a text that was only set would be gone
        // by then.
        store_->Save();
    }

    std::shared_ptr<MemoryPreferenceStore> store_;
    Catalogue catalogue_;
    DateTime now_;
    std::vector<std::string> calls_;
    // Stays in force for later starts until a test clears it.
    std::function<void(Catalogue&)> editCatalogue_;
    // What the OnSetUserProperty callback returns; false makes the loader log a failure.
    bool userPropertiesOk_ = true;
    int savesAtStart_ = 0;
};

TEST_F(DataLoaderTest, FirstRunCreatesAndStoresANewRecord) {
    Start();
    ASSERT_TRUE(DataLoader::isLoaded);
    const GameSave s = Stored();
    EXPECT_TRUE(s.isNew);
    EXPECT_EQ(s.user_id, "device-42");
    EXPECT_EQ(s.daysPlayed, 1);
    // The run that creates the record is not counted as a session; the next start makes it 1.
    EXPECT_EQ(s.sessionCount, 0);
    EXPECT_EQ(s.idMode, 1);
    EXPECT_EQ(s.idMaterial, 3);
    EXPECT_EQ(s.idSkin, 1);
    EXPECT_EQ(s.idAbility_Cur, 6);
    EXPECT_EQ(s.idAbility_Cur_2, 11);
    EXPECT_EQ(s.updateProperty, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(s.listSkinOffer);
    EXPECT_EQ(s.time, "10/05/2024 12:00:00");
    // A list may be absent, as listSkinOffer is, so presence is asserted before the lists are
    // dereferenced.
    ASSERT_TRUE(s.gameMode && s.listWeapon && s.listCharSkin);
    EXPECT_EQ(s.gameMode->size(), 3u);
    // One entry for each weapon of the test catalogue: axe, knife and bow.
    EXPECT_EQ(s.listWeapon->size(), 3u);
    EXPECT_EQ(s.listCharSkin->size(), 4u);
    EXPECT_EQ(store_->DiskInt(DataLoader::kVibrateKey), 1);
    // Memory and store must agree after the load, so no change may be made after its save.
    EXPECT_EQ(*DataLoader::gameSave, s);
    EXPECT_FALSE(store_->DiskHas(DataLoader::kUnreadableKey));
}

TEST_F(DataLoaderTest, ReportsTheRunAfterCountingItAndBeforeReconcilingAndSaving) {
    Start();
    FinishFirstStartUp();
    SetNow({2024, 5, 10, 18, 0, 0});
    Start();
    // The first text holds play time 0, idMaterial 3, the weapon and idSkin 1. In the second,
    // sessionCount=1 shows that the run was counted before the call, and saves=0 that the save was
    // still to come. The first start is not in the list, because Start() clears calls_.
    EXPECT_THAT(calls_, ElementsAre("start_session 0 3 Weapon axe 1",
                                    "user_properties sessionCount=1 reconciled=no saves=0", "ads_start"));
    EXPECT_EQ(store_->saveCount() - savesAtStart_, 1);
}

TEST_F(DataLoaderTest, ASecondRunOnTheSameDayCountsTheSessionOnly) {
    Start();
    FinishFirstStartUp();
    // One second before midnight is the last moment that still belongs to the first day.
    SetNow({2024, 5, 10, 23, 59, 59});
    Start();
    const GameSave s = Stored();
    EXPECT_EQ(s.sessionCount, 1);
    EXPECT_EQ(s.daysPlayed, 1);
    // A start on a day already counted leaves the stored time at that day's first start.
    EXPECT_EQ(s.time, "10/05/2024 12:00:00");
}

TEST_F(DataLoaderTest, DaysCountAcrossNewYearAndNotWhenTheClockGoesBack) {
    SetNow({2023, 12, 31, 23, 50, 0});
    Start();
    FinishFirstStartUp();

    // Only twenty minutes pass, but the date changes: days are compared by calendar date, not by
    // spans of 24 hours.
    SetNow({2024, 1, 1, 0, 10, 0});
    Start();
    EXPECT_EQ(Stored().daysPlayed, 2);
    EXPECT_EQ(Stored().time, "01/01/2024 00:10:00");
    EXPECT_EQ(Stored().sessionCount, 1);

    SetNow({2023, 12, 30, 9, 0, 0});  // the clock set back: nothing counted, the later day kept
    Start();
    EXPECT_EQ(Stored().daysPlayed, 2);
    EXPECT_EQ(Stored().time, "01/01/2024 00:10:00");
    // Sessions do not depend on the date, so this counter grows even with the clock set back.
    EXPECT_EQ(Stored().sessionCount, 2);

    SetNow({2024, 1, 3, 7, 0, 0});
    Start();
    // Two dates after the last counted one, the count still grows by one: it tells on how many
    // days the app was started, not how many went by.
    EXPECT_EQ(Stored().daysPlayed, 3);
    EXPECT_EQ(Stored().sessionCount, 3);
}

TEST_F(DataLoaderTest, AnOlderRecordKeepsWhatItHasAndTakesDefaultsForTheRest) {
    std::ifstream in(std::string(VANTOREL_FIXTURES_DIR) + "/saves/older_record.json");
    std::stringstream text;
    text << in.rdbuf();
    // An empty text means the fixture file could not be read; going on would test something other
    // than an older record.
    ASSERT_FALSE(text.str().empty());
    StoreText(text.str());
    SetNow({2024, 5, 10, 8, 0, 0});
    // The capture has to exist before Start(), because the messages come from the load.
    LogCapture log;
    Start();

    const GameSave s = Stored();
    EXPECT_EQ(s.user_name, "Mira");
    EXPECT_FALSE(s.isSound);
    EXPECT_EQ(s.gold, 480);
    EXPECT_EQ(s.idWeapon, 1);
    EXPECT_EQ(s.idSkin, 2);
    EXPECT_EQ(s.sessionCount, 13);
    EXPECT_EQ(s.daysPlayed, 7);  // last counted 09/05
    EXPECT_EQ(s.idAbility_Cur_2, 11);
    EXPECT_EQ(s.starRate, -1);
    EXPECT_EQ(s.updateProperty, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(s.timeQuit, "10/05/2024 08:00:00");  // missing: created now
    EXPECT_EQ(s.gameMode->at(1).bestCore, 14);
    EXPECT_EQ(s.gameMode->at(1).idMap, 1);
    EXPECT_EQ(s.gameMode->at(2).top, 999);
    EXPECT_TRUE(s.listWeapon->at(1).isUnlock);
    EXPECT_FALSE(s.listWeapon->at(2).isUnlock);
    EXPECT_TRUE(s.listCharSkin->at(1).isUnlock);
    EXPECT_EQ(DataLoader::idWeaponBest, 1);
    // Unknown keys are not written back, and nothing was lost, so nothing is kept aside.
    EXPECT_THAT(store_->DiskString(DataLoader::kSaveKey), ::testing::Not(HasSubstr("favouriteColour")));
    EXPECT_FALSE(store_->DiskHas(DataLoader::kUnreadableKey));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(DataLoaderTest, AnUnreadableRecordIsKeptAsideAndANewOneStarts) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The brackets balance, so only the depth is wrong. A Case holds a plain pointer, so this
    // string has to outlive the loop.
    const std::string deep =
        R"({"gold": 900, "listSkinOffer": )" + std::string(150000, '[') + std::string(150000, ']') + "}";
    for (const Case& c : {Case{R"({"gold": 900, "isNew": false, )", "not valid JSON"},
                          Case{R"([{"gold": 900}])", "a JSON array"}, Case{R"("saved")", "a JSON string"},
                          Case{deep.c_str(), "nested deeper than 64 levels"}}) {
        // The trace is cut to 60 characters because the deep case is over 300000 long.
        SCOPED_TRACE(std::string(c.text).substr(0, 60));
        // A text kept by the case before would occupy kUnreadableKey, and this one would go under
        // a numbered key.
        store_->DeleteAll();
        StoreText(c.text);
        LogCapture log;
        Start();
        EXPECT_TRUE(DataLoader::isLoaded);
        // The text is kept character for character, so the gold of 900 can still be found although
        // the new record starts at 0.
        EXPECT_EQ(store_->DiskString(DataLoader::kUnreadableKey), c.text);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        const GameSave s = Stored();
        EXPECT_TRUE(s.isNew);
        EXPECT_EQ(s.gold, 0);
    }
}

// Unlike a stored array or string, null holds nothing of the player's, so no text is kept aside
// and no error is logged.
TEST_F(DataLoaderTest, AStoredNullIsAFreshStartWithNothingToKeep) {
    StoreText("null");
    LogCapture log;
    Start();
    EXPECT_TRUE(Stored().isNew);
    EXPECT_FALSE(store_->DiskHas(DataLoader::kUnreadableKey));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A load replaces the broken text with a new record, so it has to be stored again before each
// start. The first text goes under kUnreadableKey, its repeat adds nothing, and the different one
// takes the number 2; that 3 is absent shows that the repeat used up no number.
TEST_F(DataLoaderTest, KeptTextsAreNeverOverwrittenByALaterBadRead) {
    StoreText("{broken one");
    Start();
    StoreText("{broken one");  // the same text again is not kept twice
    Start();
    StoreText("{broken two");
    Start();
    EXPECT_EQ(store_->DiskString(DataLoader::kUnreadableKey), "{broken one");
    EXPECT_EQ(store_->DiskString("GameSave_unreadable_2"), "{broken two");
    EXPECT_FALSE(store_->DiskHas("GameSave_unreadable_3"));
}

TEST_F(DataLoaderTest, MistypedFieldsAndBadTimesKeepTheRestOfTheRecordAndTheOriginalText) {
    // This is valid JSON with three bad fields: rank is a string, and neither time has the
    // day/month/year form.
    const std::string text = R"({"isNew": false, "gold": 750, "rank": "2", "time": "2024-05-09 10:00",
                                 "timeCompletedTutorial": "yesterday", "daysPlayed": 4, "sessionCount": 2})";
    StoreText(text);
    LogCapture log;
    Start();
    const GameSave s = Stored();
    EXPECT_EQ(s.gold, 750);
    EXPECT_EQ(s.rank, 0);
    EXPECT_EQ(s.time, "10/05/2024 12:00:00");  // a bad time counts as today
    // Since the bad time counts as today, no day is added and 4 stays, while sessionCount still
    // goes from 2 to 3.
    EXPECT_EQ(s.daysPlayed, 4);
    EXPECT_EQ(s.sessionCount, 3);
    EXPECT_EQ(s.timeCompletedTutorial, "10/05/2024 12:00:00");
    // The repair discards the values of the bad fields, so the full text is kept even though the
    // record could be read.
    EXPECT_EQ(store_->DiskString(DataLoader::kUnreadableKey), text);
    EXPECT_TRUE(log.Contains("rank: expected an integer"));
    EXPECT_TRUE(log.Contains("time \"2024-05-09 10:00\""));
    EXPECT_TRUE(log.Contains("timeCompletedTutorial \"yesterday\""));
}

TEST_F(DataLoaderTest, CountersAtTheirTopStayThere) {
    // Both counters hold the largest 32-bit int, where adding one would overflow. The stored time
    // is the day before the clock's, so this start is due to raise both.
    StoreText(R"({"isNew": false, "sessionCount": 2147483647, "daysPlayed": 2147483647,
                  "time": "09/05/2024 10:00:00"})");
    Start();
    EXPECT_EQ(Stored().sessionCount, 2147483647);
    EXPECT_EQ(Stored().daysPlayed, 2147483647);
    // The date moves on although the counter cannot.
    EXPECT_EQ(Stored().time, "10/05/2024 12:00:00");
}

TEST_F(DataLoaderTest, StoredIndicesOutsideTheCatalogueAreBroughtIntoRange) {
    struct Case {
        const char* stored;  // fields of a returning player's record
        std::function<void(const GameSave&)> expect;
        const char* warned;
    };
    // Two kinds of repair appear here. Values on a scale go to its nearest end: rank 9 becomes 2
    // and -3 becomes 0, zombie_level 400 becomes 9, idMap 7 becomes 2. Choices go back to what a
    // new record holds: idMaterial 40 becomes 3, idMode 5 becomes 1, idAbility_Cur_2 30 becomes
    // 11.
    const Case cases[] = {
        {R"("idWeapon": 7, "idSkin": 2)",
         [](const GameSave& s) {
             // There is no weapon 7, so the skin chosen for it has no meaning either, and both
             // values fall back together.
             EXPECT_EQ(s.idWeapon, 0);
             EXPECT_EQ(s.idSkin, 1);
         },
         "idWeapon 7"},
        {R"("idWeapon": -1)", [](const GameSave& s) { EXPECT_EQ(s.idWeapon, 0); }, "idWeapon -1"},
        {R"("idWeapon": 2, "idSkin": 1, "listWeapon": [{"keyID": "axe"}, {"keyID": "knife"},
            {"keyID": "bow", "isUnlock": true}])",
         [](const GameSave& s) { EXPECT_EQ(s.idSkin, 0); }, "idSkin 1"},
        {R"("idWeapon": 1, "idSkin": 3, "listWeapon": [{"keyID": "axe"}, {"keyID": "knife", "isUnlock": true}])",
         [](const GameSave& s) { EXPECT_EQ(s.idSkin, 1); }, "idSkin 3"},
        {R"("idCharSkin": -2)", [](const GameSave& s) { EXPECT_EQ(s.idCharSkin, 0); }, "idCharSkin -2"},
        {R"("idMaterial": 40)", [](const GameSave& s) { EXPECT_EQ(s.idMaterial, 3); }, "idMaterial 40"},
        {R"("rank": 9)", [](const GameSave& s) { EXPECT_EQ(s.rank, 2); }, "rank 9"},
        {R"("rank": -3)", [](const GameSave& s) { EXPECT_EQ(s.rank, 0); }, "rank -3"},
        {R"("idMode": 5)", [](const GameSave& s) { EXPECT_EQ(s.idMode, 1); }, "idMode 5"},
        {R"("zombie_level": 400)", [](const GameSave& s) { EXPECT_EQ(s.zombie_level, 9); },
         "zombie_level 400"},
        {R"("idAbility_Cur_2": 30)", [](const GameSave& s) { EXPECT_EQ(s.idAbility_Cur_2, 11); },
         "idAbility_Cur_2 30"},
        {R"("gameMode": [{}, {"idMap": 7}])",
         [](const GameSave& s) { EXPECT_EQ(s.gameMode->at(1).idMap, 2); }, "gameMode[1].idMap 7"},
        {R"("updateProperty": [9, -1, 2])",
         [](const GameSave& s) {
             // 9 is cut to the top level 3, -1 is raised to 0, 2 is kept, and the fourth value,
             // which was not stored, is filled with 0.
             EXPECT_EQ(s.updateProperty, (std::vector<int>{3, 0, 2, 0}));
         },
         "updateProperty[0] 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store_->DeleteAll();
        StoreText(std::string(R"({"isNew": false, )") + c.stored + "}");
        LogCapture log;
        Start();
        c.expect(Stored());
        EXPECT_TRUE(log.Contains(c.warned));
        // A number out of range is repaired with a warning only; texts are kept aside when
        // something in them could not be read.
        EXPECT_FALSE(store_->DiskHas(DataLoader::kUnreadableKey));
    }
}

// Counters that only grow and amounts that cannot be negative, stored below their least value (an
// edited save), start again from it with a warning; values in range are kept as they are.
TEST_F(DataLoaderTest, StoredNegativeCountersAreBroughtIntoRange) {
    StoreText(R"({"isNew": false, "time": "10/05/2024 08:00:00", "gold": -1000, "goldIcrease": -5,
                  "exp": -1, "playTime": -9, "playTime_Session": -2, "playTime_ZombieCity": -3,
                  "amountClick_BtnPlay": -4, "sessionCount": -7, "daysPlayed": -3, "secondsPlayed": -60,
                  "amountInter": -1, "amountVideo": -2, "timeOffer": -30, "starRate": -1,
                  "gameMode": [{}, {"bestCore": -50, "top": -2}],
                  "listWeapon": [{"keyID": "knife", "isUnlock": true, "amountVideAds": -3}],
                  "listCharSkin": [{"keyID": "hat_a", "amountVideAds": -1}]})");
    LogCapture log;
    Start();
    const GameSave s = Stored();
    // The stored lists hold just the knife and hat_a, each at position 0, but they are checked at
    // 1: entries are matched to the catalogue by keyID and take its order, and the warnings use
    // that position too.
    for (int value : {s.gold, s.goldIcrease, s.exp, s.playTime, s.playTime_Session, s.playTime_ZombieCity,
                      s.amountClick_BtnPlay, s.secondsPlayed, s.amountInter, s.amountVideo, s.timeOffer,
                      s.gameMode->at(1).bestCore, s.gameMode->at(1).top, s.listWeapon->at(1).amountVideAds,
                      s.listCharSkin->at(1).amountVideAds})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(s.sessionCount, 1);  // brought to 0, then this start counted
    // The least value here is 1, not 0, and the stored time is on the clock's own day, so this
    // start adds nothing.
    EXPECT_EQ(s.daysPlayed, 1);
    EXPECT_EQ(s.starRate, -1);  // "never asked", not a counter
    EXPECT_TRUE(s.listWeapon->at(1).isUnlock);
    for (const char* warned :
         {"gold -1000 is below 0; it becomes 0", "playTime -9", "daysPlayed -3 is below 1",
          "gameMode[1].bestCore -50", "listWeapon[1].amountVideAds -3", "listCharSkin[1].amountVideAds -1"})
        EXPECT_TRUE(log.Contains(warned)) << warned;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// One wrong-typed element in every entry of a huge list: the count is told, and the line quotes
// only the first few places rather than all of them.
TEST_F(DataLoaderTest, AHugeListOfWrongElementsIsReportedInOneShortLine) {
    std::string list = "[";
    for (int i = 0; i < 500000; ++i) list += i ? ",1" : "1";
    list += "]";
    StoreText(R"({"isNew": false, "gold": 320, "gameMode": )" + list + "}");
    LogCapture log;
    Start();
    EXPECT_EQ(Stored().gold, 320);
    ASSERT_FALSE(log.lines().empty());
    // The bound holds for every line, so the length of a message cannot grow with the number of
    // bad elements.
    for (const LogCapture::Line& line : log.lines()) EXPECT_LT(line.text.size(), 2000u);
    EXPECT_TRUE(log.Contains("500000 stored value(s) had the wrong type"));
    EXPECT_TRUE(log.Contains("gameMode[0]: expected an object; gameMode[1]: expected an object"));
    // The line quotes 20 places, which leaves 500000 - 20 = 499980.
    EXPECT_TRUE(log.Contains("; and 499980 more"));
}

// The equipped weapon follows its key when the catalogue is reordered, keeping its colour skin;
// a weapon that is gone or not the player's gives way to weapon 0 with its usual skin.
TEST_F(DataLoaderTest, TheEquippedWeaponFollowsItsKeyOrFallsBackToWeaponZero) {
    struct Case {
        const char* name;
        const char* stored;                  // the record of the old catalogue (axe, knife, bow)
        std::vector<std::string> catalogue;  // this version's weapons, by key
        int idWeapon, idSkin;
    };
    const char* knifeOwned =
        R"("listWeapon": [{"keyID": "axe"}, {"keyID": "knife", "isUnlock": true}, {"keyID": "bow"}])";
    const char* knifeLocked =
        R"("listWeapon": [{"keyID": "axe"}, {"keyID": "knife", "isUnlock": false}, {"keyID": "bow"}])";
    // The record names weapon 1 of the old order, the knife, with skin 2. In the order axe, bow,
    // knife it sits at 2, so idWeapon becomes 2 and the skin stays; keeping the number 1 would
    // equip the bow. A knife that is locked, gone or not listed in the record gives weapon 0 with
    // skin 1.
    const Case cases[] = {
        {"moved behind the bow", knifeOwned, {"axe", "bow", "knife"}, 2, 2},
        {"in its place", knifeOwned, {"axe", "knife", "bow"}, 1, 2},
        {"not the player's", knifeLocked, {"axe", "bow", "knife"}, 0, 1},
        {"gone from the catalogue", knifeOwned, {"axe", "bow"}, 0, 1},
        {"a record without weapons", "", {"axe", "bow", "knife"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->DeleteAll();
        // The first character of an empty fragment is the terminating zero, so no comma is added
        // that would make the JSON invalid.
        StoreText(std::string(R"({"isNew": false, "idWeapon": 1, "idSkin": 2)") + (*c.stored ? ", " : "") +
                  c.stored + "}");
        // The lambda refers to the loop variable, so it may be used only within this pass; it is
        // cleared after the loop.
        editCatalogue_ = [&c](Catalogue& cat) {
            std::vector<WeaponData> weapons;
            // Going through the keys in the outer loop gives the new order, and a weapon whose key
            // is not listed drops out.
            for (const std::string& key : c.catalogue)
                for (const WeaponData& w : cat.listWeapon)
                    if (w.keyID == key) weapons.push_back(w);
            cat.listWeapon = weapons;
        };
        Start();
        const GameSave stored = Stored();
        EXPECT_EQ(stored.idWeapon, c.idWeapon);
        EXPECT_EQ(stored.idSkin, c.idSkin);
        // The equipped weapon must be owned in each case, weapon 0 included, although no stored
        // entry marks the axe as unlocked.
        EXPECT_TRUE(stored.listWeapon->at(static_cast<size_t>(stored.idWeapon)).isUnlock);
    }
    editCatalogue_ = {};
}

TEST_F(DataLoaderTest, TheIdTutorialModeIsKept) {
    // -1 lies outside the modes 0 to 2, but unlike 5, which becomes 1, it has a meaning of its own
    // and must pass the range check.
    StoreText(R"({"isNew": false, "idMode": -1})");
    Start();
    EXPECT_EQ(Stored().idMode, -1);
}

TEST_F(DataLoaderTest, AFailingUserPropertyCallIsLoggedAndTheLoadCompletes) {
    Start();
    FinishFirstStartUp();
    userPropertiesOk_ = false;
    {
        LogCapture log;
        Start();
        EXPECT_TRUE(DataLoader::isLoaded);
        EXPECT_TRUE(log.Contains("OnSetUserProperty failed"));
        // The ads service is still started, so the failure does not cut the load short.
        EXPECT_EQ(calls_.back(), "ads_start");
    }
    DataLoaderServices s = Services();
    // Start() would install the fixture's own services again, so its steps are repeated by hand
    // below. The return type is spelled out because a body that only throws would be deduced as
    // void.
    s.OnSetUserProperty = []() -> bool { throw std::runtime_error("sink closed"); };
    DataLoader::Reset();
    store_->Reopen();
    DataLoader::SetServices(s);
    LogCapture log;
    DataLoader::LoadData();
    EXPECT_TRUE(DataLoader::isLoaded);
    EXPECT_TRUE(log.Contains("sink closed"));
}

TEST_F(DataLoaderTest, ASecondLoadInTheSameRunChangesAndSavesNothing) {
    Start();
    const int saves = store_->saveCount();
    // This value is not saved, so a second read of the store would show as gold going back to 0.
    DataLoader::gameSave->gold = 12;
    calls_.clear();
    DataLoader::LoadData();
    EXPECT_EQ(store_->saveCount(), saves);
    EXPECT_EQ(DataLoader::gameSave->gold, 12);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(DataLoaderTest, SavingWithoutARecordRestoresTheBackupOrStartsAfresh) {
    Start();
    DataLoader::gameSave->gold = 77;
    DataLoader::SaveGame();
    {
        LogCapture log;
        // With the record gone, the save has to take the 77 from gameSave_BackUp.
        DataLoader::gameSave.reset();
        DataLoader::SaveGame();
        // The test matches the loader's Vietnamese text, which says that the record was null and
        // the backup succeeded.
        EXPECT_TRUE(log.Contains("gameSave bị null, backup thành công"));
        EXPECT_EQ(Stored().gold, 77);
    }
    LogCapture log;
    DataLoader::gameSave.reset();
    // Without a backup the save writes a new record with gold 0, although the store still holds
    // the 77.
    DataLoader::gameSave_BackUp.reset();
    DataLoader::SaveGame();
    EXPECT_TRUE(log.Contains("gameSave bị null, backup ko thành công. Reset data"));
    EXPECT_EQ(Stored().gold, 0);
    // This compares pointers: both must refer to the same new record, so that losing gameSave
    // alone can be made good again.
    EXPECT_EQ(DataLoader::gameSave, DataLoader::gameSave_BackUp);
}

TEST_F(DataLoaderTest, EverySaveIsFlushedAtOnceAndAFailedFlushIsReported) {
    Start();
    DataLoader::gameSave->gold = 5;
    EXPECT_TRUE(DataLoader::SaveGame());
    store_->Reopen();  // a crash right after the save loses nothing
    EXPECT_EQ(Stored().gold, 5);
    store_->SetFailSaves(true);
    DataLoader::gameSave->gold = 6;
    EXPECT_FALSE(DataLoader::SaveGame());
    // A failed flush leaves the record in memory as it was, so the new value is still there for a
    // later save.
    EXPECT_EQ(DataLoader::gameSave->gold, 6);
}

}  // namespace
}  // namespace vantorel
