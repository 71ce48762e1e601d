/*
 * Bakes nav meshes from small scenes and hand-made input, then checks them by sampling points and
 * asking for paths. The fixture builds a ground with two buildings and bakes it once before each
 * of its tests; tests that add walls must bake again, since queries run on the mesh last baked.
 * The later tests skip the fixture: they hand input straight to the baker to check caching and
 * refusals, or load a scene and expect a mesh without asking for a bake.
 */
#include "engine/nav/nav_mesh_baker.h"

#include <gtest/gtest.h>

#include "engine/core/mathf.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh_sources.h"
#include "nav_test_scene.h"

namespace vantorel {
namespace {

using testing::InsideFootprint;
using testing::MakeBuilding;
using testing::MakeGround;

const Vector3 kBlock(0, 0, 0), kBlockSize(4, 3, 4);

class NavBake : public ::testing::Test {
  protected:
    // A failed bake here is fatal, so the test body is skipped rather than run without a mesh.
    void SetUp() override {
        MakeGround(10.0f);
        MakeBuilding(kBlock, kBlockSize);
        MakeBuilding(Vector3(6, 0, 6), Vector3(2, 3, 2), 45.0f);  // turned: a diamond footprint
        ASSERT_TRUE(NavMesh::Bake());
    }
    // A member, so the engine is up before SetUp creates objects, and each test gets a new one.
    Engine e;
};

// Every point of the arena away from the buildings is on the mesh, at ground height; points
// inside a building are not.
TEST_F(NavBake, OpenGroundIsOnTheMeshAndBuildingsAreCutOut) {
    const float clearance = 0.4f + 0.3f;  // agent radius + the sampling cells
    int checked = 0;
    for (float x = -9.0f; x <= 9.0f; x += 0.5f) {
        for (float z = -9.0f; z <= 9.0f; z += 0.5f) {
            Vector3 p(x, 0, z);
            bool nearBlock = InsideFootprint(p, kBlock, kBlockSize, clearance);
            // The turned 2 x 2 square has its corners sqrt(2) from its centre along the axes, so
            // |dx| + |dz| < sqrt(2) is its inside. Moving an edge out by the clearance adds
            // sqrt(2) times as much to that sum; 1.5 rounds this up.
            float d = std::abs(x - 6) + std::abs(z - 6);  // the diamond's own measure
            bool nearDiamond = d < std::sqrt(2.0f) + clearance * 1.5f;
            NavMeshHit hit;
            // The tiny reach turns a nearest-point search into a test of whether p itself is on
            // the mesh.
            bool on = NavMesh::SamplePosition(p, hit, 0.05f);
            if (!nearBlock && !nearDiamond) {
                ASSERT_TRUE(on) << x << "," << z;
                EXPECT_NEAR(hit.position.y, 0.0f, 1e-3f);
                ++checked;
            }
            // Points between a footprint and its clearance are not checked either way, as the
            // exact edge depends on the sampling cells.
            if (InsideFootprint(p, kBlock, kBlockSize) || d < std::sqrt(2.0f) - 0.05f) {
                EXPECT_FALSE(on) << x << "," << z;
            }
        }
    }
    // The grid has 37 x 37 = 1369 points; this keeps the test from passing because too many were
    // skipped.
    EXPECT_GT(checked, 1000);
}

TEST_F(NavBake, SamplingFromInsideABuildingFindsItsEdge) {
    NavMeshHit hit;
    // The block's face is at x = 2 and the agent radius moves the mesh edge to 2.4, which is 0.9
    // from x = 1.5. A reach of 5 finds it, a reach of 0.5 does not.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(1.5f, 0, 0.2f), hit, 5.0f));
    EXPECT_NEAR(hit.position.x, 2.4f, 0.2f);
    EXPECT_NEAR(hit.distance, 0.9f, 0.2f);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(1.5f, 0, 0.2f), hit, 0.5f));
}

TEST_F(NavBake, PathGoesRoundTheBuilding) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-6, 0, 0.5f), Vector3(6, 0, 0.5f), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    // The straight line is 12 long; going round the corners near (±2.4, 2.4) takes about 12.9.
    EXPECT_GT(path.Length(), 12.5f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (float t = 0; t <= 1.0f; t += 0.05f) {
            Vector3 p = path.corners[i - 1] + (path.corners[i] - path.corners[i - 1]) * t;
            EXPECT_FALSE(InsideFootprint(p, kBlock, kBlockSize)) << p.x << "," << p.z;
        }
}

TEST_F(NavBake, PathToAWalledOffPointIsPartial) {
    // A ring of four walls round (-6, -6).
    for (auto [c, s] : {std::pair{Vector3(-6, 0, -4), Vector3(5, 2, 0.5f)},
                        {Vector3(-6, 0, -8), Vector3(5, 2, 0.5f)},
                        {Vector3(-4, 0, -6), Vector3(0.5f, 2, 5)},
                        {Vector3(-8, 0, -6), Vector3(0.5f, 2, 5)}})
        MakeBuilding(c, s);
    ASSERT_TRUE(NavMesh::Bake());
    NavMeshPath path;
    // A partial path still returns true, so callers must read the status to learn whether the goal
    // was reached.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(6, 0, -6), Vector3(-6, 0, -6), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    // The ring's outer faces are 2.25 from its centre, so with the agent radius the nearest ground
    // outside is about 2.65 away.
    EXPECT_GT(Vec3::Distance(path.corners.back(), Vector3(-6, 0, -6)), 1.5f);
}

// The goal of a path is looked up once while it stays; a mesh baked again must be asked afresh.
TEST_F(NavBake, PathsToOneGoalFollowTheMeshBakedSinceTheLastOne) {
    const Vector3 goal(-6, 0, -6);
    NavMeshPath path;
    for (Vector3 from : {Vector3(6, 0, -6), Vector3(6, 0, -5), Vector3(-6, 0, 6)}) {
        ASSERT_TRUE(NavMesh::CalculatePath(from, goal, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        EXPECT_LT(Vec3::Distance(path.corners.back(), goal), 0.2f);
    }
    for (auto [c, s] : {std::pair{Vector3(-6, 0, -4), Vector3(5, 2, 0.5f)},
                        {Vector3(-6, 0, -8), Vector3(5, 2, 0.5f)},
                        {Vector3(-4, 0, -6), Vector3(0.5f, 2, 5)},
                        {Vector3(-8, 0, -6), Vector3(0.5f, 2, 5)}})
        MakeBuilding(c, s);
    ASSERT_TRUE(NavMesh::Bake());
    // Same start and goal as the first query above, so only the new bake can change the answer.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(6, 0, -6), goal, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_GT(Vec3::Distance(path.corners.back(), goal), 1.5f);
}

TEST(NavBakeInput, SameInputComesFromTheCacheAndAnyChangeBakesAgain) {
    // The cache outlives a single test, and the count at the end must cover these two bakes alone.
    NavMeshBaker::ClearCache();
    NavMeshBuildInput in;
    in.groundTriangles = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {-5, 0, -5}, {5, 0, 5}, {5, 0, -5}};
    in.obstacles.push_back({{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.0f, 2.0f});
    auto a = NavMeshBaker::Bake(in);
    ASSERT_TRUE(a);
    // Compares pointers: a hit hands back the same mesh object, not an equal copy.
    EXPECT_EQ(NavMeshBaker::Bake(in), a);
    in.obstacles[0].maxY = 3.0f;
    auto b = NavMeshBaker::Bake(in);
    ASSERT_TRUE(b);
    EXPECT_NE(b, a);
    EXPECT_EQ(NavMeshBaker::cacheSize(), 2u);
}

TEST(NavBakeInput, BadInputIsRefusedWithAReason) {
    std::string error;
    NavMeshBuildInput none;
    EXPECT_FALSE(NavMeshBaker::Bake(none, &error));
    EXPECT_FALSE(error.empty());
    NavMeshBuildInput flatZero;
    flatZero.groundTriangles = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    flatZero.settings.cellSize = 0.0f;
    EXPECT_FALSE(NavMeshBaker::Bake(flatZero, &error));
    NavMeshBuildInput covered;
    covered.groundTriangles = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {-2, 0, -2}, {2, 0, 2}, {2, 0, -2}};
    // The 6 x 6 obstacle covers the whole 4 x 4 ground.
    covered.obstacles.push_back({{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}, 0.0f, 2.0f});
    EXPECT_FALSE(NavMeshBaker::Bake(covered, &error));
    EXPECT_NE(error.find("nothing walkable"), std::string::npos) << error;
}

TEST(NavBakeInput, HullOfABoxCornersIsItsOutline) {
    // Besides the four corners there is a repeated corner, an inside point and a point midway
    // along an edge; none of them may become a hull vertex.
    auto hull = NavMeshSources::ConvexHull({{0, 0}, {2, 0}, {2, 1}, {0, 1}, {1, 0.5f}, {2, 0}, {1, 0}});
    EXPECT_EQ(hull.size(), 4u);
}

TEST(NavBakeScene, BakesWhenTheSceneLoadsAndHighObstaclesDoNotBlock) {
    Engine e;
    SceneManager::RegisterScene("NavArena", [](Scene&) {
        MakeGround(8.0f);
        GameObject* bridge = MakeBuilding(Vector3(0, 0, 0), Vector3(4, 1, 4));
        bridge->transform()->SetPosition(Vector3(0, 3.0f, 0));  // its underside is 3 units up
    });
    ASSERT_TRUE(SceneManager::LoadScene("NavArena"));
    ASSERT_NE(NavMeshSystem::Find()->data(), nullptr);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(0, 0, 0), hit, 0.05f));
    // Registered scenes are kept outside the engine object, so they are removed by hand.
    SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace vantorel
