// The arena nodes: where fighters start, re-enter and roam.
#include "game/match/all_nodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/data_loader.h"
#include "game/data/game_save.h"

namespace vantorel {
namespace {

class AllNodesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataLoader::gameSave = std::make_shared<GameSave>();
        save().playTime = 5;
        save().idMode = 1;
        nodes = CreateGameObject("AllNodes")->AddComponent<AllNodes>();
        Random::InitState(1234);
    }
    void TearDown() override { DataLoader::gameSave.reset(); }

    GameSave& save() { return *DataLoader::gameSave; }
    Transform* Node(const std::string& name, float x, float z) {
        GameObject* g = CreateGameObject(name);
        g->transform()->SetPosition(Vector3(x, 0, z));
        return g->transform();
    }
    // `count` groups, group g's player at (100 g, 0) with `zombies` points around it.
    void Groups(int count, int zombies) {
        for (int g = 0; g < count; ++g) {
            Node_StartPlayer group;
            group.node_Player = Node("P" + std::to_string(g), 100.0f * g, 0);
            for (int z = 0; z < zombies; ++z)
                group.node_Zombie.emplace_back(
                    Node("G" + std::to_string(g) + "Z" + std::to_string(z), 100.0f * g + 3, 3.0f * z));
            nodes->nodes_Player.push_back(group);
        }
    }
    int GroupOf(const Transform* player) const {
        for (size_t g = 0; g < nodes->nodes_Player.size(); ++g)
            if (nodes->nodes_Player[g].node_Player.get() == player) return static_cast<int>(g);
        return -1;
    }
    static std::set<std::string> Names(const std::vector<Transform*>& list, size_t from = 0) {
        std::set<std::string> out;
        for (size_t i = from; i < list.size(); ++i) out.insert(list[i]->gameObject()->name);
        return out;
    }

    Engine e;
    AllNodes* nodes = nullptr;
};

TEST_F(AllNodesTest, EnablingMakesItTheInstance) {
    EXPECT_EQ(AllNodes::Instance.get(), nodes);
}

TEST_F(AllNodesTest, ArenaStartIsAGroupsPlayerPointThenAllItsOtherPoints) {
    Groups(5, 6);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<Transform*> list = nodes->getNode_StartGame(false);
        const int g = GroupOf(list.at(0));
        ASSERT_GE(g, 0);
        seen.insert(g);
        ASSERT_EQ(list.size(), 7u);
        std::set<std::string> expected;
        for (const auto& z : nodes->nodes_Player[static_cast<size_t>(g)].node_Zombie)
            expected.insert(z->gameObject()->name);
        EXPECT_EQ(Names(list, 1), expected);
    }
    EXPECT_EQ(seen.size(), 5u);  // experienced players start anywhere
}

TEST_F(AllNodesTest, FewerThanTwoFinishedMatchesAlwaysStartAtGroupZero) {
    Groups(5, 4);
    for (int playTime : {0, 1}) {
        save().playTime = playTime;
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(GroupOf(nodes->getNode_StartGame(false).at(0)), 0) << playTime;
    }
    // The other points still come in a random order.
    std::set<std::string> firsts;
    for (int i = 0; i < 100; ++i) firsts.insert(nodes->getNode_StartGame(false).at(1)->gameObject()->name);
    EXPECT_GT(firsts.size(), 1u);
}

// Vazodo Rero: day 3 (zombie_level 2) draws among groups 0..3, day 6 (zombie_level 5) among all
// groups but the last two.
TEST_F(AllNodesTest, ZombieCityDrawsItsGroupFromTheDay) {
    Groups(7, 3);
    save().idMode = 2;
    struct Case {
        int zombie_level;
        std::set<int> groups;
    };
    for (const Case& c : {Case{2, {0, 1, 2, 3}}, Case{4, {0, 1, 2, 3}}, Case{5, {0, 1, 2, 3, 4}},
                          Case{40, {0, 1, 2, 3, 4}}}) {
        save().zombie_level = c.zombie_level;
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(GroupOf(nodes->getNode_StartGame(false).at(0)));
        EXPECT_EQ(seen, c.groups) << "zombie_level " << c.zombie_level;
    }
}

TEST_F(AllNodesTest, ZombieCityListIsPlayerTwoGroupPointsThenTheStartPointsWithoutThem) {
    Groups(4, 3);
    for (int i = 0; i < 6; ++i)
        nodes->nodes_StartGame.emplace_back(Node("S" + std::to_string(i), 50, 10.0f * i));
    // Two start points are the same places as group 0's points (same names): a zombie put there
    // must not be listed twice.
    nodes->nodes_StartGame.emplace_back(Node("G0Z0", 3, 0));
    nodes->nodes_StartGame.emplace_back(Node("G0Z1", 3, 3));
    save().idMode = 2;
    save().zombie_level = 0;
    for (int i = 0; i < 100; ++i) {
        std::vector<Transform*> list = nodes->getNode_StartGame(false);
        const int g = GroupOf(list.at(0));
        ASSERT_GE(g, 0);
        const std::string a = list.at(1)->gameObject()->name, b = list.at(2)->gameObject()->name;
        EXPECT_NE(a, b);
        EXPECT_EQ(a.substr(0, 2), "G" + std::to_string(g));
        EXPECT_EQ(b.substr(0, 2), "G" + std::to_string(g));
        std::multiset<std::string> rest;
        for (size_t k = 3; k < list.size(); ++k) rest.insert(list[k]->gameObject()->name);
        EXPECT_EQ(rest.count(a) + rest.count(b), 0u);
        EXPECT_EQ(rest.size(), 8u - (g == 0 ? (a == "G0Z2" || b == "G0Z2" ? 1u : 2u) : 0u));
    }
}

// For the player's re-entry the start points run from the sixth nearest to the farthest, then the
// five nearest, by whole units of distance from the group's player point.
TEST_F(AllNodesTest, ZombieCityRebornListPutsTheFiveNearestLast) {
    Groups(4, 2);
    for (auto& g : nodes->nodes_Player) g.node_Player->SetPosition(Vector3(0, 0, 0));
    const float dist[] = {7.5f, 1.2f, 9.0f, 3.9f, 2.2f, 8.1f, 5.0f, 2.7f, 4.4f};
    for (size_t i = 0; i < std::size(dist); ++i)
        nodes->nodes_StartGame.emplace_back(Node("S" + std::to_string(i), dist[i], 0));
    save().idMode = 2;
    for (int round = 0; round < 30; ++round) {
        std::vector<Transform*> list = nodes->getNode_StartGame(true);
        ASSERT_EQ(list.size(), 3u + std::size(dist));
        std::vector<int> whole;
        for (size_t k = 3; k < list.size(); ++k) whole.push_back(static_cast<int>(list[k]->position().x));
        // Whole distances: 1 2 2 3 4 | 5 7 8 9 -> listed 5 7 8 9 then 1 2 2 3 4.
        EXPECT_EQ(whole, (std::vector<int>{5, 7, 8, 9, 1, 2, 2, 3, 4}));
    }
}

TEST_F(AllNodesTest, ArenaReentryIsTheFarthestPointAndNeverTheLastOneTwiceInARow) {
    for (int i = 0; i < 5; ++i)
        nodes->nodes_StartGame.emplace_back(Node("S" + std::to_string(i), 10.0f * i, 0));
    // The player (dead: it still counts) at 0, a living bot at 40, a dead bot at 20 (ignored).
    std::vector<NodeFighter> fighters = {
        {Vector3(0, 0, 0), 0}, {Vector3(40, 0, 0), 1}, {Vector3(20, 0, 0), 0}};
    // Clearances: S0 0, S1 10, S2 20, S3 10, S4 0 -> S2 first, then S1 (S2 is skipped), then S2 again.
    EXPECT_EQ(nodes->getNodeReborn(1, fighters)->gameObject()->name, "S2");
    EXPECT_EQ(nodes->idNodeRebornLast, 2);
    EXPECT_EQ(nodes->getNodeReborn(1, fighters)->gameObject()->name, "S1");
    EXPECT_EQ(nodes->getNodeReborn(1, fighters)->gameObject()->name, "S2");
    for (int i = 0; i < 50; ++i) {
        const int last = nodes->idNodeRebornLast;
        nodes->getNodeReborn(1, fighters);
        EXPECT_NE(nodes->idNodeRebornLast, last);
    }
}

TEST_F(AllNodesTest, ArenaReentryReadsTheMatchFightersThroughTheCallback) {
    for (int i = 0; i < 3; ++i)
        nodes->nodes_StartGame.emplace_back(Node("S" + std::to_string(i), 10.0f * i, 0));
    nodes->listAllChar = [] { return std::vector<NodeFighter>{{Vector3(20, 0, 0), 1}}; };
    EXPECT_EQ(nodes->getNodeReborn(3)->gameObject()->name, "S0");
}

TEST_F(AllNodesTest, ArenaReentryWithoutClearanceAnywhereIsRandom) {
    for (int i = 0; i < 4; ++i)
        nodes->nodes_StartGame.emplace_back(Node("S" + std::to_string(i), 10.0f * i, 0));
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(nodes->getNodeReborn(1, {})->gameObject()->name);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(AllNodesTest, ZombieReentryIsTwentyToFiftyUnitsFromThePlayer) {
    for (float x : {10.0f, 25.0f, 40.0f, 60.0f, 20.0f, 50.0f})
        nodes->nodes_StartGame.emplace_back(Node("S" + std::to_string(static_cast<int>(x)), x, 0));
    // The player alone counts; a living zombie next to a ring point changes nothing.
    std::vector<NodeFighter> fighters = {{Vector3(0, 0, 0), 1}, {Vector3(25, 0, 0), 1}};
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(nodes->getNodeReborn_ZombieCity(4, fighters)->gameObject()->name);
    EXPECT_EQ(seen, (std::set<std::string>{"S25", "S40"}));
    EXPECT_TRUE(nodes->idNodeRebornLast == 1 || nodes->idNodeRebornLast == 2);
}

TEST_F(AllNodesTest, ZombieReentryWithNothingInTheRingIsAnywhere) {
    for (float x : {5.0f, 12.0f, 70.0f})
        nodes->nodes_StartGame.emplace_back(Node("S" + std::to_string(static_cast<int>(x)), x, 0));
    std::vector<NodeFighter> fighters = {{Vector3(0, 0, 0), 1}};
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(nodes->getNodeReborn_ZombieCity(2, fighters)->gameObject()->name);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AllNodesTest, PlayerReentersInZombieCityAtARandomGroupsPlayerPoint) {
    Groups(4, 2);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(GroupOf(nodes->getNodeReborn_ZombieCity(0, {})));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(AllNodesTest, RoamingOrderDependsOnTheFighterSlotAlone) {
    for (int i = 0; i < 12; ++i) nodes->nodes_MoveAI.emplace_back(Node("M" + std::to_string(i), 0, 5.0f * i));
    std::map<int, std::vector<int>> orders;
    for (int id : {-1, 0, 1, 2, 7}) {
        std::vector<int> a = nodes->getIDNodeMoveAI(id);
        EXPECT_EQ(nodes->listIDNodeAI, a);
        std::vector<int> sorted = a;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < 12; ++k) ASSERT_EQ(sorted[static_cast<size_t>(k)], k);  // a permutation
        Random::InitState(99);  // the game's generator plays no part
        EXPECT_EQ(nodes->getIDNodeMoveAI(id), a) << id;
        orders[id] = a;
    }
    // Another match (a fresh arena) gives every slot the same orders again.
    AllNodes* other = CreateGameObject("Other")->AddComponent<AllNodes>();
    other->nodes_MoveAI = nodes->nodes_MoveAI;
    for (const auto& [id, order] : orders) EXPECT_EQ(other->getIDNodeMoveAI(id), order);
    std::set<std::vector<int>> distinct;
    for (const auto& [id, order] : orders) distinct.insert(order);
    EXPECT_EQ(distinct.size(), orders.size());  // the pickups' order (-1) is its own
}

TEST_F(AllNodesTest, ShortAndDamagedListsNeverReadPastTheEnd) {
    LogCapture log;
    // Nothing at all.
    EXPECT_TRUE(nodes->getNode_StartGame(false).empty());
    EXPECT_EQ(nodes->getNodeReborn(1, {}), nullptr);
    EXPECT_EQ(nodes->getNodeReborn_ZombieCity(0, {}), nullptr);
    EXPECT_TRUE(nodes->getIDNodeMoveAI(3).empty());
    // No groups: the start points stand in.
    nodes->nodes_StartGame.emplace_back(Node("S0", 0, 0));
    nodes->nodes_StartGame.emplace_back(Node("S1", 5, 0));
    EXPECT_EQ(nodes->getNode_StartGame(false).size(), 2u);
    // Two groups, one with a destroyed player point and one with a single other point, on a late
    // Vazodo Rero day (which leaves the last two groups out).
    Groups(2, 1);
    nodes->nodes_Player[0].node_Player = nullptr;
    save().idMode = 2;
    save().zombie_level = 30;
    for (int i = 0; i < 20; ++i) {
        std::vector<Transform*> list = nodes->getNode_StartGame(i % 2 == 0);
        ASSERT_EQ(list.size(), 4u);  // player, its one point, both start points
        EXPECT_EQ(list[0]->gameObject()->name, "P1");
    }
    // A destroyed start point is never handed out.
    Destroy(nodes->nodes_StartGame[0]->gameObject());
    e.RunFrame();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(nodes->getNodeReborn(1, {})->gameObject()->name, "S1");
    // No save record: played as a new Survival player.
    DataLoader::gameSave.reset();
    EXPECT_EQ(nodes->getNode_StartGame(false).at(0)->gameObject()->name, "P1");
    EXPECT_TRUE(log.Contains("no save record"));
}

}  // namespace
}  // namespace vantorel
