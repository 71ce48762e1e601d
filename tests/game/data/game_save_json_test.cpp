/*
 * Checks how a GameSave becomes JSON text and how such text becomes a GameSave again. Write is
 * tested by parsing its text with ordered_json, so that key order and exact values can be
 * compared. Read is given hand-written text, and its result is examined through kind, record,
 * wrongFields and error. Further tests chain the two, to show that a record survives the trip and
 * that the text settles. The fixture fixes the clock first, because a new GameSave takes its
 * default times from it.
 */
#include "game/data/game_save_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/common/date_time.h"

namespace vantorel {
namespace {

using Kind = GameSaveJson::ReadResult::Kind;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class GameSaveJsonTest : public ::testing::Test {
  protected:
    // The clock must be fixed before a test body builds a GameSave. 01:30 is chosen so that the
    // offline-earning time, two hours earlier, crosses midnight and the date has to change too.
    void SetUp() override {
        DateTime::SetNowProvider([] { return DateTime{2024, 5, 10, 1, 30, 0}; });
    }
    // The provider is set on the class, not on an object of the fixture, so it would outlast the
    // test if it were not replaced here.
    void TearDown() override { DateTime::SetNowProvider({}); }

    // Works because ordered_json keeps keys in the order of the text. The plain nlohmann::json
    // sorts them by name, and an order check on it would prove nothing.
    static std::vector<std::string> Keys(const nlohmann::ordered_json& o) {
        std::vector<std::string> keys;
        // An explicit iterator is needed: a range-for over the object yields the values without
        // their keys.
        for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
        return keys;
    }
};

TEST_F(GameSaveJsonTest, NewRecordStoresEveryFieldInDeclarationOrderWithItsDefault) {
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(GameSaveJson::Write(GameSave()));
    // Comparing whole vectors pins spelling, order and number of keys together, so a field added
    // to, renamed in or moved within the saved record fails here until this list is changed as
    // well.
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"user_id",
                                                 "user_name",
                                                 "version",
                                                 "isNew",
                                                 "starRate",
                                                 "starRate_Zombie",
                                                 "isSound",
                                                 "isTutCompleted",
                                                 "timeInstall",
                                                 "timeCompletedTutorial",
                                                 "time",
                                                 "timeQuit",
                                                 "timeOfflineEarning",
                                                 "amountClick_BtnPlay",
                                                 "playTime",
                                                 "playTime_Session",
                                                 "playTime_ZombieCity",
                                                 "daysPlayed",
                                                 "sessionCount",
                                                 "secondsPlayed",
                                                 "amountInter",
                                                 "amountVideo",
                                                 "amountSkinOffer",
                                                 "sttSkinOffer",
                                                 "amountKill_Offer",
                                                 "timeOffer",
                                                 "listSkinOffer",
                                                 "idMode",
                                                 "idMode_old",
                                                 "zombie_level",
                                                 "zombie_level_old",
                                                 "idAbility_Cur",
                                                 "idAbility_Cur_1",
                                                 "idAbility_Cur_2",
                                                 "unlockZombieCity",
                                                 "updateProperty",
                                                 "gameMode",
                                                 "gold",
                                                 "goldIcrease",
                                                 "idMaterial",
                                                 "rank",
                                                 "exp",
                                                 "idWeapon",
                                                 "idSkin",
                                                 "listWeapon",
                                                 "idCharSkin",
                                                 "listCharSkin"}));
    EXPECT_EQ(j["user_name"], "You");
    EXPECT_EQ(j["isNew"], true);
    EXPECT_EQ(j["starRate"], -1);
    // Times are stored as text with the day first: year 2024, month 5, day 10 becomes 10/05/2024,
    // with a 24-hour clock.
    EXPECT_EQ(j["time"], "10/05/2024 01:30:00");
    EXPECT_EQ(j["timeOfflineEarning"], "09/05/2024 23:30:00");  // two hours earlier, the day before
    EXPECT_EQ(j["daysPlayed"], 1);
    EXPECT_EQ(j["amountSkinOffer"], 1);
    // A list that was never set is stored as null, not as [] and not by leaving the key out.
    EXPECT_TRUE(j["listSkinOffer"].is_null());
    EXPECT_EQ(j["idMode"], 1);
    EXPECT_EQ(j["idAbility_Cur"], 6);
    EXPECT_EQ(j["idAbility_Cur_2"], 11);
    EXPECT_EQ(j["updateProperty"], nlohmann::ordered_json::parse("[0,0,0,0]"));
    EXPECT_TRUE(j["gameMode"].is_null());
    EXPECT_EQ(j["idMaterial"], 3);
    EXPECT_EQ(j["idSkin"], 1);
    EXPECT_TRUE(j["listWeapon"].is_null());
    EXPECT_TRUE(j["listCharSkin"].is_null());
}

TEST_F(GameSaveJsonTest, SubRecordsStoreTheirFieldsInOrderAndColoursAsXyz) {
    GameSave save;
    std::vector<Color> slots(2, Color(1, 1, 1, 1));
    Weapon_Save w(4, "spear", &slots);
    // These three fractions are exact in binary, so the float compares equal to the parsed JSON
    // number below. A value such as 0.1f could differ once widened to double.
    w.listColor->at(1) = Vector3(0.25f, 0.5f, 1.0f);
    save.listWeapon = std::vector<Weapon_Save>{w, Weapon_Save(5, "bow", nullptr)};
    save.listCharSkin = std::vector<CharSkin_Save>{CharSkin_Save(0, "none")};
    save.gameMode = std::vector<GameMode_Save>{GameMode_Save::Initial(1)};
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(GameSaveJson::Write(save));

    const auto& weapon = j["listWeapon"][0];
    EXPECT_THAT(Keys(weapon),
                ElementsAre("id", "keyID", "isUnlock", "isBuy", "amountVideAds", "listColor", "listUnlock"));
    // The slot colours had four components, but the stored object has just x, y and z. The number
    // 1 matches whether it was written as 1 or 1.0, since nlohmann compares numbers by value.
    EXPECT_EQ(weapon["listColor"][1], nlohmann::ordered_json::parse(R"({"x":0.25,"y":0.5,"z":1})"));
    EXPECT_EQ(weapon["listUnlock"], nlohmann::ordered_json::parse("[0,1,2]"));
    EXPECT_TRUE(j["listWeapon"][1]["listColor"].is_null());  // a weapon without skin-0 colours
    EXPECT_THAT(Keys(j["listCharSkin"][0]),
                ElementsAre("id", "keyID", "isUnlock", "isBuy", "amountVideAds", "play1Game_Unlock1Time"));
    EXPECT_THAT(Keys(j["gameMode"][0]), ElementsAre("id", "name", "bestCore", "top", "idMap"));
    EXPECT_EQ(j["gameMode"][0]["name"], "Survival");
    EXPECT_EQ(j["gameMode"][0]["top"], 49);
}

TEST_F(GameSaveJsonTest, ReadStartsFromDefaultsAndKeepsThemForMissingUnknownAndMistypedKeys) {
    const auto r = GameSaveJson::Read(R"({
        "user_name": "Kira", "gold": 250, "hatColour": "red",
        "rank": "3", "isSound": 0, "exp": 4294967296, "idMaterial": 2.5, "user_id": null,
        "listSkinOffer": null, "updateProperty": [1, "x", 2],
        "gameMode": [{"bestCore": 12}, 7, {"top": 3, "id": 9}, {"idMap": 4}],
        "listWeapon": [{"keyID": "spear", "isUnlock": true, "listColor": [{"x": 2, "y": -1}, {"z": "blue"}]},
                       {"listUnlock": []}, {"keyID": 5}],
        "listCharSkin": [{"keyID": "hat_cap", "isBuy": false}]
    })");
    // ASSERT rather than EXPECT: without a record, the field checks below would only add noise.
    ASSERT_EQ(r.kind, Kind::Record);
    const GameSave& s = r.record;
    EXPECT_EQ(s.user_name, "Kira");
    EXPECT_EQ(s.gold, 250);
    // Mistyped: defaults stay.
    EXPECT_EQ(s.rank, 0);
    // The number 0 is not taken as false; a flag needs a real JSON true or false.
    EXPECT_TRUE(s.isSound);
    // 4294967296 is 2 to the power 32, which cut down to 32 bits would also give 0, the default.
    // Only the "exp" entry in wrongFields below shows that the value was refused and not wrapped.
    EXPECT_EQ(s.exp, 0);
    EXPECT_EQ(s.idMaterial, 3);
    EXPECT_EQ(s.user_id, "");
    // One bad element rejects the whole list: from [1, "x", 2] neither 1 nor 2 is kept, and the
    // report names the list, not the element.
    EXPECT_EQ(s.updateProperty, (std::vector<int>{0, 0, 0, 0}));
    // Null is a proper value for this optional list, so it is not reported, whereas null for the
    // plain text user_id is.
    EXPECT_FALSE(s.listSkinOffer.has_value());
    // Missing: defaults stay.
    EXPECT_EQ(s.idAbility_Cur_2, 11);
    EXPECT_EQ(s.idSkin, 1);

    // A mode record starts as the mode of its position; an entry of the wrong type keeps its place.
    ASSERT_TRUE(s.gameMode);
    ASSERT_EQ(s.gameMode->size(), 4u);
    // Only bestCore was in the text; the name, 9 and 2 come from the mode at position 0.
    EXPECT_EQ(s.gameMode->at(0), GameMode_Save(0, "Battle IO", 12, 9, 2));
    EXPECT_EQ(s.gameMode->at(1), GameMode_Save::Initial(1));
    // Position, not the stored id, picks the starting values: the entry says id 9 but sits at
    // index 2, so it keeps that mode's name.
    EXPECT_EQ(s.gameMode->at(2), GameMode_Save(9, "Vazodo Rero", 0, 3, 0));
    // Index 3 has no named mode to start from, so the entry begins empty and takes just its idMap.
    EXPECT_EQ(s.gameMode->at(3), GameMode_Save(0, "", 0, 0, 4));

    // A weapon record starts with five black colours and skins 1, 2; colours are held to 0..1.
    ASSERT_TRUE(s.listWeapon);
    ASSERT_EQ(s.listWeapon->size(), 3u);
    const Weapon_Save& spear = s.listWeapon->at(0);
    EXPECT_EQ(spear.keyID, "spear");
    EXPECT_TRUE(spear.isUnlock);
    ASSERT_TRUE(spear.listColor);
    // The list read replaces the five default colours instead of overlaying them, so two remain.
    // The first shows the limits: x 2 becomes 1 and y -1 becomes 0. In the second, the text "blue"
    // leaves z at 0.
    EXPECT_EQ(*spear.listColor, (std::vector<Vector3>{{1, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(spear.listUnlock, (std::vector<int>{1, 2}));
    // An empty list in the text is kept as empty; the default skins 1, 2 apply only when the key
    // is missing.
    EXPECT_EQ(s.listWeapon->at(1).listUnlock, std::vector<int>{});
    EXPECT_EQ(s.listWeapon->at(1).listColor, std::vector<Vector3>(5, Vector3(0, 0, 0)));
    EXPECT_FALSE(s.listWeapon->at(2).keyID.has_value());
    // A skin record starts as skin 0 does: unlocked and bought.
    ASSERT_TRUE(s.listCharSkin);
    EXPECT_TRUE(s.listCharSkin->at(0).isUnlock);
    EXPECT_FALSE(s.listCharSkin->at(0).isBuy);

    // Each entry gives the path to the value and the type expected there. The unknown key
    // hatColour and the colours brought into range are absent, so neither counts as a wrong field.
    EXPECT_THAT(r.wrongFields,
                UnorderedElementsAre("rank: expected an integer", "isSound: expected true or false",
                                     "exp: expected an integer", "idMaterial: expected an integer",
                                     "user_id: expected a text", "updateProperty: expected a list",
                                     "gameMode[1]: expected an object",
                                     "listWeapon[0].listColor[1].z: expected a number",
                                     "listWeapon[2].keyID: expected a text or null"));
}

TEST_F(GameSaveJsonTest, WriteThenReadGivesTheSameRecord) {
    GameSave save;
    save.user_name = "Zoë \"the axe\" \\ \n\t\x01 \xF0\x9F\xAA\x93";  // quotes, escapes, a 4-byte character
    save.isNew = false;
    save.gold = -5;
    // The largest 32-bit int, to show that the upper edge of the range is still accepted.
    save.playTime = 2147483647;
    save.listSkinOffer = std::vector<int>{3, 1};
    save.updateProperty = {1, 2, 3, 4};
    save.gameMode =
        std::vector<GameMode_Save>{GameMode_Save::Initial(0), GameMode_Save(1, "Survival", 40, 3, 2)};
    // Three slots are needed because the colour at index 2 is changed below, and at() throws
    // beyond the end.
    std::vector<Color> slots(3, Color(0, 0, 0, 1));
    Weapon_Save w(1, "knife", &slots);
    // 0.1f, 0.7f and 0.33f have no exact binary form, so equality at the end holds only if the
    // text carries enough digits to give back the same floats.
    w.listColor->at(2) = Vector3(0.1f, 0.7f, 0.33f);
    w.listUnlock = std::vector<int>{0, 3};
    Weapon_Save bare;
    // With both lists unset, null must be read back as "no list". Treating it like a missing key
    // would bring back the five black colours and skins 1, 2, and the records would differ.
    bare.listColor.reset();
    bare.listUnlock.reset();
    save.listWeapon = std::vector<Weapon_Save>{Weapon_Save(0, "axe", nullptr), w, bare};
    CharSkin_Save skin(7, "hat_cap");
    skin.play1Game_Unlock1Time = true;
    save.listCharSkin = std::vector<CharSkin_Save>{skin};

    const auto r = GameSaveJson::Read(GameSaveJson::Write(save));
    ASSERT_EQ(r.kind, Kind::Record);
    // Checked apart from equality, since a refused field whose default happens to match would
    // otherwise go unnoticed.
    EXPECT_TRUE(r.wrongFields.empty());
    EXPECT_EQ(r.record, save);
}

// Another writer's whole numbers (1200.0, 3e2) are those integers; a real fraction, or a number
// beyond the integer range, is still the wrong type and keeps the default.
TEST_F(GameSaveJsonTest, AWholeNumberWrittenWithAFractionIsThatInteger) {
    const auto r = GameSaveJson::Read(R"({"gold": 1200.0, "exp": 3e2, "rank": -0.0, "idSkin": 2.5,
        "playTime": 1e10, "updateProperty": [1.0, 2, 0.0, 4e0],
        "listWeapon": [{"amountVideAds": 2.0, "listUnlock": [0.0, 3]}]})");
    ASSERT_EQ(r.kind, Kind::Record);
    EXPECT_EQ(r.record.gold, 1200);
    EXPECT_EQ(r.record.exp, 300);
    // 0 is also the default, so the proof that -0.0 was accepted is that rank is missing from
    // wrongFields below.
    EXPECT_EQ(r.record.rank, 0);
    EXPECT_EQ(r.record.idSkin, 1);
    // 1e10 is whole but exceeds 2147483647, so it is refused and the default 0 stays.
    EXPECT_EQ(r.record.playTime, 0);
    // Mixed spellings within one list are fine as long as each element is whole: 4e0 is read as 4.
    EXPECT_EQ(r.record.updateProperty, (std::vector<int>{1, 2, 0, 4}));
    EXPECT_EQ(r.record.listWeapon->at(0).amountVideAds, 2);
    EXPECT_EQ(r.record.listWeapon->at(0).listUnlock, (std::vector<int>{0, 3}));
    EXPECT_THAT(r.wrongFields,
                UnorderedElementsAre("idSkin: expected an integer", "playTime: expected an integer"));
    EXPECT_EQ(r.wrongFieldCount, 2u);
}

// A colour component of negative zero is written as 0: "-0" would read back as the integer 0,
// and writing that again would give another text.
TEST_F(GameSaveJsonTest, ANegativeZeroColourIsWrittenAsZero) {
    const auto first = GameSaveJson::Read(R"({"listWeapon":[{"listColor":[{"x":-0.0,"y":0,"z":-0.0}]}]})");
    ASSERT_EQ(first.kind, Kind::Record);
    const std::string written = GameSaveJson::Write(first.record);
    // The raw text is searched because parsing would hide the difference: negative zero compares
    // equal to 0.
    EXPECT_THAT(written, ::testing::HasSubstr(R"("listColor":[{"x":0,"y":0,"z":0}])"));
    const auto second = GameSaveJson::Read(written);
    EXPECT_EQ(GameSaveJson::Write(second.record), written);
}

TEST_F(GameSaveJsonTest, TextsThatHoldNoRecordAreToldApart) {
    EXPECT_EQ(GameSaveJson::Read("null").kind, Kind::Null);
    // These cover empty text, text cut short, a trailing comma, valid JSON that is not an object
    // (a list, a string, a number) and a second value after a complete object.
    for (const char* text : {"", "{", "{\"gold\": 5,}", "[1, 2]", "\"GameSave\"", "42", "{} {}"}) {
        const auto r = GameSaveJson::Read(text);
        EXPECT_EQ(r.kind, Kind::Unreadable) << text;
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(GameSaveJsonTest, ANameThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    GameSave save;
    // The bytes ff and fe never occur in UTF-8. A hex escape runs on through any hex digits that
    // follow; the N ends it here, but a letter from A to F would be swallowed.
    save.user_name = std::string("Bad\xff\xfeName");
    const std::string text = GameSaveJson::Write(save);
    const auto r = GameSaveJson::Read(text);
    ASSERT_EQ(r.kind, Kind::Record);
    // Each bad byte becomes its own U+FFFD, which is EF BF BD in UTF-8, so two bytes give two
    // marks. The original bytes are lost, and this name does not come back equal to what was
    // saved.
    EXPECT_EQ(r.record.user_name, "Bad\xEF\xBF\xBD\xEF\xBF\xBDName");
}

}  // namespace
}  // namespace vantorel
