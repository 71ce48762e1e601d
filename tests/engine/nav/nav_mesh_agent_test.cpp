/*
 * Sends agents across a small arena and checks how they follow paths, turn, stop, warp and keep
 * clear of each other. The fixture tests share one ground with a building in its middle and step
 * the engine frame by frame. SetDestination only records a request that later frames plan and
 * carry out, so path state is read after some frames have run. The two tests outside the fixture
 * build their own engine, one to control the clock and one to begin without any mesh.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "nav_test_scene.h"

namespace vantorel {
namespace {

using testing::InsideFootprint;
using testing::MakeAgent;
using testing::MakeBuilding;
using testing::MakeGround;
using testing::Pos;

// The footprint covers x from -2 to 2 and z from -3 to 3. With an agent radius of 0.4 the mesh
// ends near x = -2.4 and 2.4, the source of the -2.4 expected below. Runs along z = -8 are clear
// of the building.
const Vector3 kBlock(0, 0, 0), kBlockSize(4, 3, 6);

class NavAgent : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeGround(12.0f);
        MakeBuilding(kBlock, kBlockSize);
    }
    // Runs frames until the agent is within `range` of `to` or `seconds` pass; returns the time.
    float RunUntilNear(NavMeshAgent* a, const Vector3& to, float range, float seconds) {
        float t = 0.0f;
        while (t < seconds && Vec3::Distance(Pos(a), to) > range) {
            e.RunFrame();
            t += 1.0f / 60.0f;
            EXPECT_FALSE(InsideFootprint(Pos(a), kBlock, kBlockSize)) << "inside the building at t " << t;
        }
        // A result of `seconds` or more means the time ran out, so tests that need the agent to
        // arrive compare the result with the limit they passed.
        return t;
    }
    // Built together with the fixture, before SetUp runs, so an engine exists when the ground and
    // the building are created.
    Engine e;
};

TEST_F(NavAgent, ReachesAPointBehindABuildingGoingRoundItAtItsSpeed) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-6, 0, 0), 3.0f);
    const Vector3 goal(6, 0, 0);
    NavMeshPath path;
    // This path serves only as a yardstick for length and time; the agent gets just the goal and
    // plans for itself.
    ASSERT_TRUE(NavMesh::CalculatePath(Pos(a), goal, NavMesh::AllAreas, path));
    ASSERT_TRUE(a->SetDestination(goal));
    float top = 0.0f;
    float t = 0.0f;
    while (t < 15.0f && Vec3::Distance(Pos(a), goal) > 0.05f) {
        e.RunFrame();
        t += 1.0f / 60.0f;
        ASSERT_FALSE(InsideFootprint(Pos(a), kBlock, kBlockSize)) << "t " << t;
        top = std::max(top, Vec3::Magnitude(a->velocity()));
        EXPECT_FLOAT_EQ(Pos(a).y, 0.0f);
    }
    EXPECT_LE(Vec3::Distance(Pos(a), goal), 0.05f);
    EXPECT_NEAR(top, 3.0f, 0.05f);
    // The path is longer than the straight line, and the agent covered it near full speed (it
    // slows down only for the last stretch).
    EXPECT_GT(path.Length(), 13.0f);
    // A route by way of corners near (-2.4, 3.4) and (2.4, 3.4) is about 4.95 + 4.8 + 4.95 = 14.7
    // long, or 4.9 s at speed 3. The 0.6 s allows for speeding up and slowing down.
    EXPECT_NEAR(t, path.Length() / 3.0f, 0.6f);
    EXPECT_NEAR(a->remainingDistance(), 0.0f, 0.06f);
}

TEST_F(NavAgent, TurnsToFaceWhereItGoesNoFasterThanItsAngularSpeed) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-8, 0, -8));
    a->angularSpeed = 90.0f;
    a->transform()->SetEulerAngles(Vector3(0, 180, 0));  // facing -Z; the goal is along +X
    a->SetDestination(Vector3(8, 0, -8));
    e.RunFrames(2);
    float first = Quat::ToEuler(a->transform()->rotation()).y;
    EXPECT_GE(std::abs(Mathf::DeltaAngle(first, 180.0f)), 0.5f);
    // Two frames at 90 degrees per second allow a turn of 3 degrees; the lower bound above shows
    // that turning has begun.
    EXPECT_LE(std::abs(Mathf::DeltaAngle(first, 180.0f)), 90.0f * 2.0f / 60.0f + 0.1f);
    // The quarter turn takes one second at this rate, and 120 frames give it two.
    e.RunFrames(120);
    EXPECT_NEAR(Mathf::DeltaAngle(Quat::ToEuler(a->transform()->rotation()).y, 90.0f), 0.0f, 2.0f);
}

TEST_F(NavAgent, DestinationInsideABuildingEndsAtItsNearestEdge) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-8, 0, 0));
    ASSERT_TRUE(a->SetDestination(Vector3(-1.5f, 0, 0)));  // inside the block, 0.5 from its west face
    RunUntilNear(a, Vector3(-2.4f, 0, 0), 0.1f, 6.0f);
    EXPECT_NEAR(Pos(a).x, -2.4f, 0.15f);
    EXPECT_NEAR(Pos(a).z, 0.0f, 0.15f);
}

TEST_F(NavAgent, MovingTheObjectTakesTheAgentAlong) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-8, 0, -8));
    a->SetDestination(Vector3(8, 0, -8));
    e.RunFrames(30);
    a->transform()->SetPosition(Vector3(8, 0, 8));  // a re-entry somewhere else
    e.RunFrame();
    // One frame at speed 3 covers 0.05, so 0.2 leaves room for a step but not for a return to the
    // old track 16 units away.
    EXPECT_LT(Vec3::Distance(Pos(a), Vector3(8, 0, 8)), 0.2f) << "it must not jump back";
    float t = RunUntilNear(a, Vector3(8, 0, -8), 0.1f, 10.0f);
    EXPECT_LT(t, 10.0f) << "it keeps its destination";
}

TEST_F(NavAgent, DisablingFreezesTheObjectAndEnablingPutsItBackOnTheMesh) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-8, 0, -8));
    a->SetDestination(Vector3(8, 0, -8));
    e.RunFrames(30);
    a->SetEnabled(false);
    Vector3 frozen = Pos(a);
    e.RunFrames(30);
    EXPECT_EQ(Pos(a), frozen);
    EXPECT_FALSE(a->SetDestination(Vector3(0, 0, 8)));
    a->SetEnabled(true);
    // Disabling dropped the destination, so the agent needs a new one once it is enabled again.
    EXPECT_FALSE(a->hasDestination());
    ASSERT_TRUE(a->SetDestination(Vector3(-8, 0, 8)));
    EXPECT_LT(RunUntilNear(a, Vector3(-8, 0, 8), 0.1f, 10.0f), 10.0f);
}

TEST_F(NavAgent, StopSlowsToAHaltAndResumeCarriesOn) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-8, 0, -8));
    a->SetDestination(Vector3(8, 0, -8));
    e.RunFrames(30);
    a->Stop();
    // At an acceleration of 40 a speed of 3 is lost in 0.075 s, so half a second is ample before
    // the resting place is recorded.
    e.RunFrames(30);
    Vector3 held = Pos(a);
    e.RunFrames(30);
    EXPECT_LT(Vec3::Distance(Pos(a), held), 1e-3f);
    // Stop keeps the destination, which is why Resume needs no new SetDestination.
    EXPECT_TRUE(a->hasDestination());
    a->Resume();
    EXPECT_LT(RunUntilNear(a, Vector3(8, 0, -8), 0.1f, 10.0f), 10.0f);
}

TEST_F(NavAgent, StoppingDistanceEndsTheRunEarly) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-8, 0, -8));
    a->stoppingDistance = 2.0f;
    a->SetDestination(Vector3(8, 0, -8));
    e.RunFrames(60 * 8);
    // The run ends 2 short of x = 8. Arriving also clears the path, so the remaining distance
    // reads 0 although the goal is still 2 units away.
    EXPECT_NEAR(Pos(a).x, 6.0f, 0.4f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(NavAgent, ReportsPathStateAndDistanceLeft) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-8, 0, -8));
    EXPECT_FALSE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
    a->SetDestination(Vector3(8, 0, -8));
    EXPECT_TRUE(a->pathPending());
    e.RunFrames(3);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    // Nothing stands on the line z = -8, so the path length equals the straight distance.
    EXPECT_NEAR(a->remainingDistance(), Vec3::Distance(Pos(a), Vector3(8, 0, -8)), 0.05f);
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
}

TEST_F(NavAgent, WarpLandsOnTheMeshNearestThePointAndFailsFarFromIt) {
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-8, 0, -8));
    ASSERT_TRUE(a->Warp(Vector3(-1.5f, 0, 0)));  // inside the block: its west edge
    EXPECT_NEAR(Pos(a).x, -2.4f, 0.15f);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->Warp(Vector3(60, 0, 60)));
    EXPECT_NEAR(Pos(a).x, -2.4f, 0.15f) << "a failed warp leaves the agent where it was";
}

// Two agents walking straight at each other along one line pass each other without overlapping.
TEST_F(NavAgent, TwoAgentsHeadOnDoNotPassThroughEachOther) {
    NavMeshAgent* a = MakeAgent("A", Vector3(-8, 0, -8));
    NavMeshAgent* b = MakeAgent("B", Vector3(8, 0, -8));
    a->SetDestination(Vector3(8, 0, -8));
    b->SetDestination(Vector3(-8, 0, -8));
    float closest = 100.0f;
    // Each agent has 16 units to go, about 5.3 s at speed 3; ten seconds leave time to step aside
    // and still arrive.
    for (int i = 0; i < 60 * 10; ++i) {
        e.RunFrame();
        closest = std::min(closest, Vec3::Distance(Pos(a), Pos(b)));
    }
    // Two radii of 0.4 touch at a distance of 0.8, and 5% of overlap is tolerated.
    EXPECT_GE(closest, 0.8f * 0.95f);
    EXPECT_LT(Vec3::Distance(Pos(a), Vector3(8, 0, -8)), 0.3f);
    EXPECT_LT(Vec3::Distance(Pos(b), Vector3(-8, 0, -8)), 0.3f);
}

TEST_F(NavAgent, AgentsSentToOnePointCrowdRoundItWithoutOverlapping) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        agents.push_back(MakeAgent("A" + std::to_string(i), Vector3(-9.0f + 2.5f * i, 0, 9)));
        agents.back()->SetDestination(Vector3(0, 0, 6));
    }
    // Eight agents cannot share one point, so only the distances between them are checked, not
    // their arrival.
    e.RunFrames(60 * 8);
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GE(Vec3::Distance(Pos(agents[i]), Pos(agents[j])), 0.8f * 0.9f) << i << "," << j;
}

// A hitch (here a frame of a whole second of game time: a stall at triple speed) is stepped in
// short slices and cut at 0.4 s, so agents keep to the mesh and to each other.
TEST(NavAgentStall, LongFrameIsSlicedAndCutSoAgentsDoNotScatter) {
    auto clock = std::make_unique<VirtualClock>();
    // The engine takes over the clock in the next statement, so this raw pointer is the way left
    // to advance it and is good only while e lives.
    VirtualClock* c = clock.get();
    Engine e(std::move(clock));
    MakeGround(12.0f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        // Two rows of three, 0.9 apart, just over the contact distance of 0.8. For i = 4 the
        // column is 1 and the row is 1, which gives (-7.1, 0, -7.1).
        agents.push_back(
            MakeAgent("A" + std::to_string(i), Vector3(-8.0f + 0.9f * (i % 3), 0, -8.0f + 0.9f * (i / 3))));
        agents.back()->SetDestination(Vector3(8, 0, -8));
    }
    // Gives the agents time to plan and reach full speed, so the long frame hits them in motion.
    e.RunFrames(10);
    std::vector<Vector3> before;
    for (auto* a : agents) before.push_back(Pos(a));
    Time::SetTimeScale(3.0f);
    c->Advance(5.0);
    e.RunFrame();
    Time::SetTimeScale(1.0f);
    const float cut = NavMeshSystem::kMaxSubstep * NavMeshSystem::kMaxSubsteps;
    for (size_t i = 0; i < agents.size(); ++i) {
        float moved = Vec3::Distance(Pos(agents[i]), before[i]);
        // At speed 3 the 0.4 s cut allows 1.2 units plus a small margin, where a whole second
        // would allow 3. The lower bound below shows that the frame is shortened, not skipped.
        EXPECT_LE(moved, 3.0f * cut + 0.05f) << i;
        EXPECT_GT(moved, 0.5f) << i;
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(Pos(agents[i]), hit, 0.05f)) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(Vec3::Distance(Pos(agents[i]), Pos(agents[j])), 0.6f) << i << "," << j;
    }
}

TEST(NavAgentNoMesh, WaitsForTheMeshThenLeaves) {
    Engine e;
    NavMeshAgent* a = MakeAgent("Bot", Vector3(-5, 0, 0));
    EXPECT_TRUE(a->SetDestination(Vector3(5, 0, 0)));  // kept until the mesh exists
    EXPECT_TRUE(a->pathPending());
    e.RunFrames(5);
    EXPECT_EQ(Pos(a), Vector3(-5, 0, 0));
    MakeGround(8.0f);
    // The agent gets no further call: it has to notice the new mesh and use the destination it
    // kept. Ten units take about 3.3 s.
    e.RunFrames(60 * 5);
    EXPECT_LT(Vec3::Distance(Pos(a), Vector3(5, 0, 0)), 0.1f);
}

}  // namespace
}  // namespace vantorel
