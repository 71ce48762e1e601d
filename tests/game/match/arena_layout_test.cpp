// Reading and checking arena layouts: every fault names the file, the entry and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/match/arena_layout_loader.h"
#include "game/match/arena_models.h"
#include "game/match/arena_validator.h"

namespace vantorel {
namespace {

using json = nlohmann::json;

// A building 10 m on a side, a solid prop 2 m on a side and one fighters walk through.
void LoadModels(ArenaModels& m) {
    // Three opaque white materials for the test building; the JSON is spliced in below because the
    // raw string literals are joined at run time.
    const char* white = R"([{"color": [1, 1, 1, 1]}, {"color": [1, 1, 1, 1]}, {"color": [1, 1, 1, 1]}])";
    std::string err;
    // The box is centred at y 5, so it stands on the ground and reaches y 10, and it fills its
    // footprint exactly. A fatal failure here only leaves this helper, but gtest then skips the
    // test body because the helper runs inside SetUp.
    ASSERT_TRUE(m.Load("building_t",
                       std::string(R"({"materials": )") + white +
                           R"(, "parts": [{"primitive": "box", "size": [10, 10, 10], "position": [0, 5, 0]}],
                           "arena": {"footprint": [10, 10, 10]}})",
                       "building_t.json", &err))
        << err;
    // Solid, and 1 m to each side of its position, so a prop at (20, -20) covers x 19 to 21 and z
    // -21 to -19.
    ASSERT_TRUE(
        m.Load("prop_t",
               R"({"materials": [{"color": [1, 0, 0, 1]}], "parts": [{"primitive": "box", "size": [2, 2, 2],
                           "position": [0, 1, 0]}], "arena": {"solid": true}})",
               "prop_t.json", &err))
        << err;
    // No arena block here, so nothing marks this prop as solid; the soft-prop check at the end of
    // the fault test rests on that.
    ASSERT_TRUE(m.Load(
        "prop_soft",
        R"({"materials": [{"color": [0, 1, 0, 1]}], "parts": [{"primitive": "sphere", "size": [1, 1, 1]}]})",
        "prop_soft.json", &err))
        << err;
}

// Leaves the rotation out on purpose, so the reader has to fill it in. The outer braces become a
// JSON object because each element is a pair led by a string, while the two numbers become an
// array.
json Point(const std::string& name, float x, float z) {
    return {{"name", name}, {"position", {x, z}}};
}

// A small arena that passes every check: four groups in the corners, six start points, a pond.
json ValidLayout() {
    json groups = json::array();
    // Group g stands at (px[g], pz[g]) with its two points 3 m east and 3 m north: group 0 is at
    // (-25, -25) with points at (-22, -25) and (-25, -22).
    const float px[] = {-25, 25, -25, 25}, pz[] = {-25, -25, 15, 15};
    for (int g = 0; g < 4; ++g) {
        const std::string p = "P" + std::to_string(g);
        groups.push_back(
            {{"player", Point(p, px[g], pz[g])},
             {"zombies", {Point(p + "_Z0", px[g] + 3, pz[g]), Point(p + "_Z1", px[g], pz[g] + 3)}}});
    }
    // A braced list becomes an object only when every element is a pair starting with a string. A
    // list holding a single entry therefore needs its own braces around those of the object;
    // dropping one pair would change the shape of the JSON. The fault cases below depend on these
    // positions, names and counts.
    return {
        {"name", "T"},
        {"title", "Test"},
        {"ground", {{"size", {100, 100}}}},
        {"buildingColors",
         {{{"name", "c"},
           {"wall", "#EEEEEE"},
           {"roof", "#888888"},
           {"glass", "#336699"},
           {"trim", "#FFFFFF"},
           {"accent", "#AA3333"}}}},
        {"streets", {{{"name", "main"}, {"from", {-50, -10}}, {"to", {50, -10}}}}},
        {"areas", {{{"name", "pond"}, {"kind", "water"}, {"center", {-40, 40}}, {"size", {10, 10}}}}},
        {"buildings",
         {{{"name", "b_0"},
           {"model", "building_t"},
           {"position", {0, 30}},
           {"size", {10, 10, 10}},
           {"colors", "c"}}}},
        {"props",
         {{{"model", "prop_t"}, {"position", {20, -20}}}, {{"model", "prop_soft"}, {"position", {-20, 0}}}}},
        {"nodes",
         {{"startGroups", groups},
          {"startGame",
           {Point("S0", 0, 0), Point("S1", 0, -40), Point("S2", 0, 40), Point("S3", -40, 0),
            Point("S4", 40, 0), Point("S5", 0, -20)}},
          {"moveAI", {Point("M0", 10, 10), Point("M1", -10, 10), Point("M2", 10, -30)}}}},
        {"energyPickups", 2}};
}

// gtest builds a new fixture for each test, so the models are loaded afresh and no layout or
// change carries over.
class ArenaLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { LoadModels(models); }
    // Runs both stages in order, reading and then checking, and returns the first failure, so a
    // case need not say which stage finds its fault. The defaults ask for nothing special and
    // supply no base.
    ArenaStatus Read(const json& j, ArenaLayout& out, const ArenaRequirements& req = {},
                     const ArenaLayoutLoader::BaseReader& base = nullptr) {
        // The JSON goes through text so that the real parser is exercised. The name given here is
        // the one the messages start with.
        ArenaStatus s = ArenaLayoutLoader::FromText("T.json", j.dump(), base, out);
        if (!s) return s;
        return ArenaValidator::Check(out, models, req);
    }
    ArenaModels models;
};

TEST_F(ArenaLayoutTest, TheSmallArenaIsValidAndReadInFull) {
    ArenaLayout l;
    ArenaStatus s = Read(ValidLayout(), l);
    ASSERT_TRUE(s) << s.message;
    EXPECT_EQ(l.name, "T");
    EXPECT_EQ(l.startGroups.size(), 4u);
    EXPECT_EQ(l.startGroups[1].zombies[0].name, "P1_Z0");
    EXPECT_EQ(l.startGame.size(), 6u);
    // The look's name "c" has been resolved to its index in buildingColors.
    EXPECT_EQ(l.buildings[0].colors, 0);
    EXPECT_EQ(l.energyPickups, 2);
    // Rotations left out: a player faces the camera, a group's points their player, the rest
    // the centre.
    EXPECT_FLOAT_EQ(l.startGroups[0].player.rotation, 180.0f);
    // Rotation 0 looks along +z and -90 along -x. The point is at (-22, -25) and its player at
    // (-25, -25), so the way to the player is straight along -x.
    EXPECT_NEAR(l.startGroups[0].zombies[0].rotation, -90.0f, 1e-3f);  // east of its player: faces west
    EXPECT_NEAR(l.startGame[1].rotation, 0.0f, 1e-3f);                 // south of the centre: faces north
}

TEST_F(ArenaLayoutTest, FaultsNameTheFileTheEntryAndTheField) {
    // One fault each: the change is applied to a valid layout, and the message must appear
    // somewhere in the status. Cases whose change is empty fail through their requirements
    // instead.
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string message;  // a part of the message
        ArenaRequirements req = {};
    };
    // Each asks for more than the valid layout offers: 2 points per group against 9, 4 ring points
    // against 5, 6 start points against 13. For the ring, P0 at (-25, -25) has S0, S1, S3 and S5
    // about 35, 29, 29 and 25 m away, while S2 and S4 are about 70 m off.
    ArenaRequirements bigMatch, ringOf5, zombieCity;
    bigMatch.minZombiePointsPerGroup = 9;
    ringOf5.minRingPointsPerGroup = 5;
    zombieCity.minRemainingStartGame = 13;
    const Case cases[] = {
        {"unknown key", [](json& j) { j["grund"] = 1; }, "T.json: field \"grund\": unknown field"},
        {"missing field", [](json& j) { j["nodes"]["startGame"][0].erase("position"); },
         "T.json: nodes: startGame[0] \"S0\": field \"position\": missing"},
        {"bad colour", [](json& j) { j["buildingColors"][0]["wall"] = "teal"; },
         "T.json: buildingColors[0] \"c\": field \"wall\""},
        {"unknown look", [](json& j) { j["buildings"][0]["colors"] = "nope"; },
         "T.json: buildings[0] \"b_0\": field \"colors\": no entry of buildingColors is named \"nope\""},
        {"unknown model", [](json& j) { j["buildings"][0]["model"] = "building_x"; },
         "T.json: buildings[0] \"b_0\": field \"model\": no arena model \"building_x\""},
        {"prop as building", [](json& j) { j["buildings"][0]["model"] = "prop_t"; },
         "T.json: buildings[0] \"b_0\": field \"model\": \"prop_t\" is not a building_ model"},
        {"building as prop", [](json& j) { j["props"][0]["model"] = "building_t"; },
         "T.json: props[0]: field \"model\": \"building_t\" is a building"},
        {"building off the ground",
         [](json& j) {
             // Half the building's depth is 5 m, so it reaches z 51 on ground that ends at 50.
             j["buildings"][0]["position"] = {0, 46};
         },
         "T.json: buildings[0] \"b_0\": field \"position\": the building at (0, 46) reaches past the "
         "ground's edge"},
        {"overlapping buildings",
         [](json& j) {
             // The copy gets its own name so that it breaks the overlap rule alone. The corner (5,
             // 35) of b_0 is about 4.2 m from the copy's centre, less than its half side of 5, so
             // they overlap at any rotation.
             json b = j["buildings"][0];
             b["name"] = "b_1";
             b["position"] = {8, 38};
             b["rotation"] = 30;
             j["buildings"].push_back(b);
         },
         "T.json: buildings[1] \"b_1\": field \"position\": overlaps building \"b_0\""},
        {"same name twice", [](json& j) { j["nodes"]["startGame"][2]["name"] = "b_0"; },
         "T.json: nodes.startGame[2] \"b_0\": field \"name\": \"b_0\" is also the name of buildings[0] "
         "\"b_0\""},
        {"point off the ground",
         [](json& j) {
             // The edge is at x 50, which leaves only 1 m.
             j["nodes"]["moveAI"][0]["position"] = {49, 0};
         },
         "T.json: nodes.moveAI[0] \"M0\": field \"position\": (49, 0) is not 1.5 m inside the ground's edge"},
        {"point inside a building",
         [](json& j) {
             // b_0 covers x -5 to 5 and z 25 to 35.
             j["nodes"]["startGame"][3]["position"] = {2, 31};
         },
         "T.json: nodes.startGame[3] \"S3\": field \"position\": (2, 31) is inside building \"b_0\""},
        {"point by a building",
         [](json& j) {
             // Outside the wall at x 5, but only by 0.5 m.
             j["nodes"]["startGame"][3]["position"] = {5.5f, 30};
         },
         "field \"position\": (5.5, 30) is closer than 1 m to building \"b_0\""},
        {"point in the water",
         [](json& j) {
             // The pond covers x -45 to -35 and z 35 to 45.
             j["nodes"]["startGroups"][2]["zombies"][1]["position"] = {-40, 41};
         },
         "T.json: nodes.startGroups[2].zombies[1] \"P2_Z1\": field \"position\": (-40, 41) is inside area "
         "\"pond\""},
        {"point on a solid prop",
         [](json& j) {
             j["nodes"]["moveAI"][2]["position"] = {20, -19.5f};
         },
         "T.json: nodes.moveAI[2] \"M2\": field \"position\": (20, -19.5) is inside props[0] (prop_t)"},
        {"too few groups", [](json& j) { j["nodes"]["startGroups"].erase(3); },
         "T.json: nodes: field \"startGroups\": 3 start groups; the modes need at least 4"},
        {"too few points for the biggest match", [](json&) {},
         "T.json: nodes.startGroups[0] \"P0\": field \"zombies\": 2 points; the arena's largest match needs "
         "9",
         bigMatch},
        {"too few re-entry points round a group", [](json&) {},
         "T.json: nodes.startGroups[0] \"P0\": field \"player\": 4 start points lie 20 to 50 m from it",
         ringOf5},
        {"too few start points for Vazodo Rero", [](json&) {},
         "T.json: nodes: field \"startGame\": 6 start points; a Vazodo Rero list needs at least 13",
         zombieCity},
        {"more pickups than roaming points", [](json& j) { j["energyPickups"] = 4; },
         "T.json: energyPickups: 4 pickups but only 3 roaming points"},
        {"unknown base", [](json& j) { j["base"] = "Nope"; },
         "T.json: field \"base\": no layout named \"Nope\""},
        // Ends whose distance is past float range (found by the layout fuzzer).
        {"a prop line of endless length",
         [](json& j) {
             // Each end fits a float, whose largest value is about 3.4e38, but their difference of
             // 6e38 does not and turns infinite in float arithmetic. The expected answer is still
             // the ordinary limit on props per line.
             j["propLines"] = {
                 {{"model", "prop_t"}, {"from", {-3e38, 0}}, {"to", {3e38, 0}}, {"spacing", 8}}};
         },
         "T.json: propLines[0]: field \"spacing\": more than 500 props on one line"},
    };
    for (const Case& c : cases) {
        // A fresh copy for every case keeps the faults from adding up.
        json j = ValidLayout();
        c.change(j);
        ArenaLayout l;
        l.title = "untouched";
        // The base reader knows no layouts; only the "unknown base" case names one.
        ArenaStatus s = Read(j, l, c.req, [](const std::string&) { return std::nullopt; });
        EXPECT_FALSE(s) << c.what;
        EXPECT_NE(s.message.find(c.message), std::string::npos) << c.what << "\n  got: " << s.message;
    }
    // A prop fighters walk through blocks nothing.
    json j = ValidLayout();
    // Half a metre from the centre of the soft prop, the same offset that was refused at the solid
    // one.
    j["nodes"]["moveAI"][2]["position"] = {-20, 0.5f};
    ArenaLayout l;
    EXPECT_TRUE(Read(j, l)) << "a point on a soft prop";
}

TEST_F(ArenaLayoutTest, ALayoutOnABaseReplacesKeysAndSwapsProps) {
    // Has no ground, buildings or nodes of its own, so it can pass the checks only if those come
    // from the base.
    json child = {{"name", "Z"},
                  {"base", "T"},
                  {"title", "Dusk"},
                  {"sky", {{"fog", {{"color", "#554466"}, {"start", 20}, {"end", 90}}}}},
                  {"replaceModels", {{"prop_soft", "prop_t"}}},
                  {"addProps", {{{"model", "prop_t"}, {"position", {30, 30}}}}}};
    // The return type is spelled out because the two returns have different types, which a lambda
    // cannot deduce.
    auto base = [](const std::string& name) -> std::optional<std::string> {
        if (name == "T") return ValidLayout().dump();
        return std::nullopt;
    };
    ArenaLayout l;
    ArenaStatus s = Read(child, l, {}, base);
    ASSERT_TRUE(s) << s.message;
    EXPECT_EQ(l.name, "Z");
    EXPECT_EQ(l.title, "Dusk");
    EXPECT_TRUE(l.sky.fog);
    EXPECT_EQ(l.buildings.size(), 1u);
    ASSERT_EQ(l.props.size(), 3u);
    EXPECT_EQ(l.props[1].model, "prop_t");  // swapped
    // The source names the list and index in the child, not the prop's place, 2, in the merged
    // list.
    EXPECT_EQ(l.props[2].source, "addProps[0]");

    // A fault in what the base brought says where it came from.
    auto badBase = [](const std::string&) -> std::optional<std::string> {
        // Moves M0 to the centre of b_0. The layout still reads without error; only the check
        // refuses it.
        json b = ValidLayout();
        b["nodes"]["moveAI"][0]["position"] = {0, 30};
        return b.dump();
    };
    s = Read(child, l, {}, badBase);
    EXPECT_NE(s.message.find("T.json (base T.json): nodes.moveAI[0] \"M0\""), std::string::npos) << s.message;
    // Read always uses the name T.json, so child and base looked alike above. A different child
    // name shows which of the two comes first in the message.
    s = ArenaLayoutLoader::FromText("Z.json", child.dump(), badBase, l);
    ASSERT_TRUE(s);
    s = ArenaValidator::Check(l, models, {});
    EXPECT_NE(
        s.message.find("Z.json (base T.json): nodes.moveAI[0] \"M0\": field \"position\": (0, 30) is inside"),
        std::string::npos)
        << s.message;
}

TEST_F(ArenaLayoutTest, LoadReadsTheSceneFileAndChecksItsName) {
    const auto dir = std::filesystem::temp_directory_path() / "vantorel_arena_layout_test";
    std::filesystem::create_directories(dir);
    json j = ValidLayout();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(dir / "T.json") << "// a comment first\n" << j.dump(2);
    j["name"] = "U";
    std::ofstream(dir / "Other.json") << j.dump();
    ArenaLayout l;
    ArenaStatus s = ArenaLayoutLoader::Load(dir.string(), "T", models, {}, l);
    EXPECT_TRUE(s) << s.message;
    EXPECT_EQ(l.file, "T.json");
    // l still holds the arena loaded above, which lets the test see that a failed load does not
    // overwrite it.
    s = ArenaLayoutLoader::Load(dir.string(), "Other", models, {}, l);
    EXPECT_EQ(s.message, "Other.json: field \"name\": \"U\" is not the file's scene \"Other\"");
    EXPECT_EQ(l.name, "T");  // left as it was
    s = ArenaLayoutLoader::Load(dir.string(), "Missing", models, {}, l);
    EXPECT_NE(s.message.find("Missing.json: cannot read the file"), std::string::npos);
    // Refused as a name, so the message quotes it and has no file prefix, unlike the missing file
    // above.
    s = ArenaLayoutLoader::Load(dir.string(), "../T", models, {}, l);
    EXPECT_EQ(s.message, "\"../T\": not an arena scene name");
    // The checks above are all EXPECTs, which do not end the test, so the directory is removed
    // even when one fails.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantorel
