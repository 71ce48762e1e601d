/*
 * Checks the catalogue loader from two sides: the shipped files must load and hold enough content
 * for a match, and a folder with one damaged file must be refused with a message that locates the
 * problem. For the second part a fixture copies the shipped folder to a temporary one, a test
 * edits or overwrites a file there, and the load runs on the copy, so the shipped files stay as
 * they are. The table of bad contents drives one parameterised test whose messages quote keys,
 * positions and counts of the shipped data, so a change of that data can call for a change of the
 * table.
 */
#include "game/data/catalogue_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <unistd.h>

namespace vantorel {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ::testing::HasSubstr;

// Lower bounds leave room for added content, while exact values such as 73 stages or 18 abilities
// must be changed here together with the data.
TEST(CatalogueContentTest, TheShippedCatalogueLoadsAndHasWhatAMatchNeeds) {
    Catalogue c;
    const CatalogueStatus status = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), c);
    // ASSERT ends the test on a failed load, because the checks below index into lists that may
    // then be empty.
    ASSERT_TRUE(status.ok) << status.message;

    ASSERT_GE(c.listWeapon.size(), 12u);
    int videoWeapons = 0, returning = 0;
    for (size_t i = 0; i < c.listWeapon.size(); ++i) {
        const WeaponData& w = c.listWeapon[i];
        EXPECT_GE(w.listSkin.size(), 3u) << w.keyID;
        // The damage prefab must point back to its weapon's position in the list, so reordering
        // the weapons changes the value expected here.
        EXPECT_EQ(w.damagePrefab.idWeapon, static_cast<int>(i));
        // Weapon 0 has no predecessor to compare with; equal neighbouring prices pass.
        if (i > 0) {
            EXPECT_GE(w.costUnlock, c.listWeapon[i - 1].costUnlock) << "weapons in price order: " << w.keyID;
        }
        videoWeapons += w.amountVideoAds > 0;
        returning += w.damagePrefab.isComeBack;
    }
    // Together with the rising order checked above, a free weapon 0 rules out a negative price
    // further on.
    EXPECT_EQ(c.listWeapon[0].costUnlock, 0);
    EXPECT_GE(videoWeapons, 3);
    EXPECT_GE(returning, 2);

    // Entry 0 plain, then at least 27 single pieces, then at least 6 sets.
    const auto firstSet = std::find_if(c.listCharSkin.begin(), c.listCharSkin.end(),
                                       [](const Data_CharSkin& s) { return s.type == CharSkin_Type::Set; });
    // The distance to the first set is its index; taking off entry 0 leaves the single pieces, so
    // 27 pieces put the first set at index 28 or later.
    EXPECT_GE(firstSet - c.listCharSkin.begin() - 1, 27);
    // Without a set, firstSet is the end of the list and this difference is 0, which fails the
    // check.
    EXPECT_GE(c.listCharSkin.end() - firstSet, 6);
    std::set<Property_CharSkin> bonuses;
    for (const Data_CharSkin& s : c.listCharSkin) bonuses.insert(s.property);
    // The std::set drops repeats, so this counts different properties, not skins.
    EXPECT_EQ(bonuses.size(), 4u);

    EXPECT_GE(c.listDataAI.size(), 12u);
    std::set<FormUI> forms;
    for (const Data_Map& m : c.listMap) forms.insert(m.formUI);
    EXPECT_EQ(forms.size(), 3u);
    EXPECT_EQ(c.listMap[0].amountAI, 20);
    EXPECT_EQ(c.listMap[0].maxAI, 10);
    // Days count from 0: 73 stages of 5 days give 365 days, so day 364 is the last, entry 4 of
    // stage 72, and day 365 has no record. Day 7 is compared by address, so DayRecord has to point
    // into this catalogue.
    EXPECT_EQ(c.listDataLevel.size(), 73u);
    EXPECT_NE(c.DayRecord(364), nullptr);
    EXPECT_EQ(c.DayRecord(365), nullptr);
    // Day 7 is entry 2 of stage 1.
    EXPECT_EQ(c.DayRecord(7), &c.listDataLevel[1].listLevel[2]);

    std::set<Ability> abilities;
    for (const Data_Ability& a : c.listAbility) abilities.insert(a.ability_Type);
    EXPECT_EQ(c.listAbility.size(), 18u);
    // Eighteen entries with eighteen different types mean that no ability type occurs twice.
    EXPECT_EQ(abilities.size(), 18u);
    EXPECT_GT(c.listAbility[6].rate_StartGame, 0);
    EXPECT_GT(c.listAbility[11].rate_StartGame, 0);
    EXPECT_EQ(c.listProperty.size(), 4u);
    EXPECT_EQ(c.listDataBoss.size(), 2u);
    EXPECT_GE(c.listColors.size(), 12u);
    EXPECT_GE(c.listName.size(), 60u);
    EXPECT_GE(c.sprite_Ranks.size(), 10u);
    EXPECT_FALSE(c.listContentLoading.empty());
    EXPECT_EQ(c.maxHP, 1);
    EXPECT_FLOAT_EQ(c.hugeBase, 0.5f);
    EXPECT_EQ(c.MAX_DAY, 5);
    EXPECT_EQ(c.idZombieCity_Boss, -1);
    EXPECT_EQ(c.idSurvival_Map, -1);
    // One switch left on in the shipped files is enough to fail this check.
    EXPECT_FALSE(c.isCheatGold || c.isUndying || c.isNoUIGamePlay);
    EXPECT_FALSE(c.isSkipTut);  // players go through the tutorial
}

// Copies the shipped catalogue into a temporary folder where a test may break one file.
class CatalogueErrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test ends in a slash and an index, and the slash would be
        // taken for a subfolder.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id and the test name together keep tests that run in parallel processes out
        // of each other's folders.
        dir_ = fs::temp_directory_path() / ("vantorel_catalogue_" + std::to_string(::getpid()) + "_" + name);
        // Leftovers must go first, because copy_file throws when the target exists. This also lets
        // a test call SetUp again to get an undamaged copy.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The catalogue folder has to be flat: the iterator does not descend, and copy_file throws
        // on a subfolder.
        for (const auto& entry : fs::directory_iterator(CatalogueLoader::DefaultDirectory())) {
            fs::copy_file(entry.path(), dir_ / entry.path().filename());
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        std::ifstream in(dir_ / file);
        std::stringstream text;
        text << in.rdbuf();
        // The third argument makes invalid JSON throw. Comments are accepted here but are missing
        // from the rewritten file.
        json j = json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
        change(j);
        // The temporary stream closes at the end of this statement, so a following Load sees the
        // complete text.
        std::ofstream(dir_ / file) << j.dump(2);
    }
    // Writes the text unparsed, for content that is not valid JSON and so cannot come out of Edit.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

    CatalogueStatus Load(Catalogue& c) { return CatalogueLoader::Load(dir_.string(), c); }

    fs::path dir_;
};

// One damage and the complaint it must cause. The message is looked for as a part of the status,
// so a row may leave out the file name.
struct BadContent {
    const char* file;
    std::function<void(json&)> change;
    const char* message;  // what the status must say: file, entry, field and problem
};

// Each row works on its own fresh copy, so the order of the rows does not matter. Positions and
// keys are those after the change: swapping skins 27 and 28 puts the first set before the last
// single piece, and that piece, now at 28, is the entry named.
const BadContent kBadContent[] = {
    {"weapons.json", [](json& j) { j["listWeapon"][3]["keyID"] = "axe"; },
     R"(weapons.json: listWeapon[3] "axe": field "keyID": "axe" is used by an earlier weapon)"},
    {"weapons.json", [](json& j) { j["listWeapon"][2]["listSkin"] = json::array(); },
     R"(weapons.json: listWeapon[2] "hammer": field "listSkin": every weapon needs at least one colour skin)"},
    {"weapons.json",
     [](json& j) {
         // Each erase moves the rest down, so erasing index 1 three times removes skins 1, 2 and
         // 3. This relies on weapon 0 having four skins: one is left, enough for the general rule
         // but not for weapon 0.
         j["listWeapon"][0]["listSkin"].erase(1);
         j["listWeapon"][0]["listSkin"].erase(1);
         j["listWeapon"][0]["listSkin"].erase(1);
     },
     R"(listWeapon[0] "axe": field "listSkin": weapon 0 needs at least two skins)"},
    {"weapons.json", [](json& j) { j["listWeapon"][1]["listSkin"][2]["listColor"].push_back("#FFFFFF"); },
     R"(listWeapon[1] "knife": field "listSkin[2].listColor": has 3 colours for the model's 2 material slots)"},
    {"weapons.json", [](json& j) { j["listWeapon"][4]["costUnlock"] = "120"; },
     R"(weapons.json: listWeapon[4] "cleaver": field "costUnlock": expected an integer)"},
    {"weapons.json", [](json& j) { j["listWeapon"][4]["costUnlok"] = 5; },
     R"(listWeapon[4] "cleaver": field "costUnlok": unknown field)"},
    {"weapons.json", [](json& j) { j["listWeapon"][5]["damagePrefab"]["speed"] = 0; },
     R"(listWeapon[5] "shuriken": field "damagePrefab.speed": must be above 0)"},
    {"weapons.json", [](json& j) { j["listWeapon"][5]["listSkin"][1]["listColor"][0] = "red"; },
     R"(weapons.json: listWeapon[5] "shuriken": listSkin[1]: field "listColor[0]": expected a colour)"},
    {"char_skins.json", [](json& j) { j["listCharSkin"][3]["idMaterial"] = 99; },
     R"(char_skins.json: listCharSkin[3] "hat_cowboy": field "idMaterial": 99 is not -1 or a colour id (0..13))"},
    {"char_skins.json", [](json& j) { j["listCharSkin"][2]["type"] = "Helmet"; },
     R"(listCharSkin[2] "hat_beanie": field "type": "Helmet" is not one of None, Hat, Pants, Shield, Set)"},
    {"char_skins.json", [](json& j) { std::swap(j["listCharSkin"][27], j["listCharSkin"][28]); },
     R"(listCharSkin[28] "pants_gold": field "type": single pieces must all come before the first Set)"},
    {"char_skins.json", [](json& j) { j["listCharSkin"][30].erase("idMaterial"); },
     R"(listCharSkin[30] "set_pirate": field "texure_Skin": a body texture shows only on a skin with its own idMaterial)"},
    {"colours.json", [](json& j) { j["listColorsChar"].erase(0); },
     R"(colours.json: field "listColorsChar": must have as many colours as listColors (14), not 13)"},
    {"ranks.json", [](json& j) { j["sprite_Ranks"].erase(0); },
     R"(ranks.json: field "sprite_Ranks": must have one picture per rank of amountExp_NextRank (12), not 11)"},
    {"maps.json", [](json& j) { j["listMap"][1]["dataAIStart"] = 11; },
     R"(maps.json: listMap[1]: field "dataAIStart": 11 leaves no room for its next tier (0..10))"},
    {"maps.json", [](json& j) { j["listMap"][0]["formUI"] = "FormZombieCity"; },
     R"(maps.json: listMap[0]: field "formUI": a map is played on an arena form)"},
    {"names.json",
     [](json& j) {
         // The limit comes from another file: map 0 has 20 bots, so 21 names are the fewest
         // accepted.
         j["listName"] = json::array({"A", "B", "C"});
     },
     R"(names.json: field "listName": needs more than 20 names for the bots of listMap[0] of maps.json)"},
    {"zombie_days.json", [](json& j) { j["listDataLevel"].erase(72); },
     R"(zombie_days.json: field "listDataLevel": the days must reach Day Z (day 364): 72 stages of 5 days cover 360)"},
    {"zombie_days.json", [](json& j) { j["listDataLevel"][3]["listLevel"].erase(4); },
     R"(zombie_days.json: listDataLevel[3]: field "listLevel": a stage has MAX_DAY (5) days, not 4)"},
    {"zombie_days.json", [](json& j) { j["listDataLevel"][0]["listLevel"][1]["rate_Dog"] = 120; },
     R"(zombie_days.json: listDataLevel[0]: field "listLevel[1].rate_Dog": a percentage 0..100)"},
    {"upgrades.json", [](json& j) { std::swap(j["listProperty"][1], j["listProperty"][2]); },
     R"(upgrades.json: listProperty[1]: field "property": upgrade 1 must be MoveSpeed, not AttackRange)"},
    {"upgrades.json", [](json& j) { j["listProperty"][0]["valueUpgrade"].erase(5); },
     R"(upgrades.json: listProperty[0]: field "valueUpgrade": needs one value per level 0..5 (6 values))"},
    {"abilities.json", [](json& j) { std::swap(j["listAbility"][0], j["listAbility"][1]); },
     R"(abilities.json: listAbility[0]: field "ability_Type": position 0 must be StartBigger)"},
    {"bot_profiles.json", [](json& j) { j["listDataAI"][4]["time_Attack_Min"] = 9.0; },
     R"(bot_profiles.json: listDataAI[4]: field "time_Attack_Min": times are seconds with Min between 0 and time_Attack_Max)"},
    {"bosses.json", [](json& j) { j["listDataBoss"].erase(1); },
     R"(bosses.json: field "listDataBoss": the boss looks alternate: two are needed)"},
    {"tuning.json", [](json& j) { j["amountReward_ByTop"].erase(99); },
     R"(tuning.json: field "amountReward_ByTop": needs a reward for placings 0..99)"},
    {"tuning.json", [](json& j) { j.erase("maxHP"); }, R"(tuning.json: field "maxHP": missing)"},
    {"tips.json", [](json& j) { j["listContentLoading"][0] = 7; },
     R"(tips.json: field "listContentLoading[0]": expected a text)"},
};

class CatalogueBadContentTest : public CatalogueErrorTest,
                                public ::testing::WithParamInterface<BadContent> {};

TEST_P(CatalogueBadContentTest, StopsTheLoadNamingFileEntryAndField) {
    Edit(GetParam().file, GetParam().change);
    Catalogue loaded;
    const CatalogueStatus status = Load(loaded);
    EXPECT_FALSE(status.ok);
    EXPECT_THAT(status.message, HasSubstr(GetParam().message));
    EXPECT_TRUE(loaded.listWeapon.empty());  // nothing half-read is handed out
}

// The row's index ends the test name, /0 for the repeated key, so a failing name leads to its row
// and inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueBadContentTest, ::testing::ValuesIn(kBadContent));

TEST_F(CatalogueErrorTest, MissingAndMalformedFilesAreNamed) {
    fs::remove(dir_ / "bosses.json");
    Catalogue c;
    EXPECT_THAT(Load(c).message, HasSubstr("bosses.json: cannot open"));

    // Restores the whole folder; with bosses.json still absent, that file could be reported in
    // place of names.json.
    SetUp();
    Write("names.json", "{\"listName\": [\"A\", \"B\",]");
    EXPECT_THAT(Load(c).message, HasSubstr("names.json: not valid JSON"));
    Write("names.json", "[\"A\"]");
    EXPECT_THAT(Load(c).message, HasSubstr("names.json: the file must hold one JSON object"));
    // The brackets balance, so only the depth is wrong. The loader has to stop at its limit, since
    // recursing 100000 levels down could exhaust the stack.
    Write("names.json", "{\"listName\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_THAT(Load(c).message, HasSubstr("names.json: nested deeper than 64 levels"));
}

}  // namespace
}  // namespace vantorel
