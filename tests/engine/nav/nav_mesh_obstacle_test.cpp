#include "engine/nav/nav_mesh_obstacle.h"

#include <gtest/gtest.h>

#include "engine/core/mathf.h"
#include "nav_test_scene.h"

namespace vantorel {
namespace {

using testing::MakeAgent;
using testing::MakeGround;
using testing::Pos;

struct ObstacleCase {
    const char* name;
    bool obstacleOn;
    float minClearance;  // the closest the agent's centre may come to the obstacle's
    float maxClearance;
};

class NavObstacle : public ::testing::TestWithParam<ObstacleCase> {};

// An agent walks a straight line through the place where an obstacle (a zombie standing still)
// is. With the obstacle on it steers round it; with it off it walks straight through.
TEST_P(NavObstacle, AgentsSteerRoundEnabledObstaclesOnly) {
    const ObstacleCase& c = GetParam();
    Engine e;
    MakeGround(10.0f);
    GameObject* zombie = CreateGameObject("Zombie");
    zombie->transform()->SetPosition(Vector3(0, 0, 0.05f));
    auto* obstacle = zombie->AddComponent<NavMeshObstacle>();
    obstacle->size = Vector3(1.0f, 2.0f, 1.0f);  // radius 0.5
    obstacle->SetEnabled(c.obstacleOn);
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-7, 0, 0));
    a->SetDestination(Vector3(7, 0, 0));
    float closest = 100.0f;
    for (int i = 0; i < 60 * 8; ++i) {
        e.RunFrame();
        closest = std::min(closest, Vec3::Distance(Pos(a), Pos(obstacle)));
    }
    EXPECT_GE(closest, c.minClearance);
    EXPECT_LE(closest, c.maxClearance);
    EXPECT_LT(Vec3::Distance(Pos(a), Vector3(7, 0, 0)), 0.2f);
    EXPECT_EQ(Pos(obstacle), Vector3(0, 0, 0.05f)) << "agents never push an obstacle";
}

INSTANTIATE_TEST_SUITE_P(Cases, NavObstacle,
                         ::testing::Values(ObstacleCase{"On", true, (0.4f + 0.5f) * 0.9f, 2.5f},
                                           ObstacleCase{"Off", false, 0.0f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavObstacleOnAgent, AnObstacleBesideAnAgentAddsNothing) {
    Engine e;
    MakeGround(10.0f);
    NavMeshAgent* zombie = MakeAgent("Zombie", Vector3(-7, 0, 0));
    zombie->gameObject()->AddComponent<NavMeshObstacle>();
    zombie->SetDestination(Vector3(7, 0, 0));
    e.RunFrames(60 * 7);
    EXPECT_LT(Vec3::Distance(Pos(zombie), Vector3(7, 0, 0)), 0.2f)
        << "its own obstacle must not hold it back";
    EXPECT_EQ(NavMeshSystem::Find()->agentCount(), 1u);
}

}  // namespace
}  // namespace vantorel
