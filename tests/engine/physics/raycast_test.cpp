/*
 * Casts rays along +X through a fixed row of boxes and checks which collider comes back and at
 * what distance. The fixture builds the row anew for each test that uses it, and one shared test
 * body runs every entry of the case table. The other tests move or switch off a box, pass a Ray,
 * use a zero direction or distance, or cast with no scene at all. No test runs a frame, so each
 * query has to see objects as they stand at the call.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "physics_test_scene.h"

namespace vantorel {
namespace {

using testing::MakeWall;

constexpr int kBuildingLayer = 13;
// Bit 13 alone, 1 << 13, so it selects just kBuildingLayer.
constexpr int kBuildingMask = 8192;

// Along +X from the origin: a fence on the default layer at x 2, then two buildings on the
// building layer at x 5 and x 8, and a trigger volume on the building layer at x 3.5.
class RaycastScene : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeWall("Fence", Vector3(2.5f, 1, 0), Vector3(1, 2, 2), 0);
        near = MakeWall("Near", Vector3(5.5f, 1, 0), Vector3(1, 2, 2), kBuildingLayer);
        MakeWall("Far", Vector3(8.5f, 1, 0), Vector3(1, 2, 2), kBuildingLayer);
        volume = CreateGameObject("Volume");
        volume->layer = kBuildingLayer;
        volume->transform()->SetPosition(Vector3(3.5f, 1, 0));
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->isStatic = true;
        // Centre 3.5 and width 0.5 put the front face at x 3.25, ahead of Near's at 5.0, so a
        // building query meets it first unless triggers are ignored.
        box->size = Vector3(0.5f, 2, 2);
    }
    Engine e;
    GameObject* near = nullptr;
    GameObject* volume = nullptr;
};

struct RayCase {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    // Not read when expected is null.
    float distance;
};

class RaycastCases : public RaycastScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, HitsTheNearestColliderOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    // The direction has length 3, yet the expected distances are in world units: Near is 5.0 away,
    // not 5 / 3.
    bool found = Physics::Raycast(Vector3(0, 1, 0), Vector3(3, 0, 0), hit, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    // Ends the test on a miss, before hit.collider is dereferenced.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray starts at x 0 and runs along +X, so the hit's x equals the distance.
    EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

constexpr float kInf = Physics::Infinity;
// TooShort ends at 4.9, just before Near's face at 5.0.
INSTANTIATE_TEST_SUITE_P(
    Layers, RaycastCases,
    ::testing::Values(
        RayCase{"AnyLayer", Physics::AllLayers, QueryTriggerInteraction::Collide, kInf, "Fence", 2.0f},
        RayCase{"BuildingsCountTriggers", kBuildingMask, QueryTriggerInteraction::Collide, kInf, "Volume",
                3.25f},
        RayCase{"BuildingsOnly", kBuildingMask, QueryTriggerInteraction::Ignore, kInf, "Near", 5.0f},
        RayCase{"TooShort", kBuildingMask, QueryTriggerInteraction::Ignore, 4.9f, nullptr, 0},
        RayCase{"EmptyLayer", 1 << 5, QueryTriggerInteraction::Collide, kInf, nullptr, 0},
        RayCase{"NoLayers", 0, QueryTriggerInteraction::Collide, kInf, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastScene, SeesObjectsWhereTheyAreNowAndNotWhenSwitchedOff) {
    RaycastHit hit;
    near->transform()->SetPosition(Vector3(7.0f, 1, 0));  // moved this frame, before any step
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(1, 0, 0), hit, kInf, kBuildingMask,
                                 QueryTriggerInteraction::Ignore));
    // Centre 7.0 less half the width of 1 gives 6.5; a stale position would give 5.0.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    near->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(1, 0, 0), hit, kInf, kBuildingMask,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Far");
}

TEST_F(RaycastScene, ARayFromACameraHitsTheSameWay) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 1, 0), Vector3(2, 0, 0)), hit, kInf, kBuildingMask,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Near");
}

TEST_F(RaycastScene, ZeroDirectionOrDistanceMeetsNothing) {
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0.0f), kInf, Physics::AllLayers));
    // Fence stands in the way here, so the zero distance alone has to make the ray miss.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 1, 0), Vector3(1, 0, 0), 0.0f, Physics::AllLayers));
}

TEST(Raycast, WithoutAPhysicsWorldMeetsNothing) {
    Engine e;
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(1, 0, 0)));
}

}  // namespace
}  // namespace vantorel
