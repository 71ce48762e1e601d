/*
 * Checks that a character capsule is stopped by walls, slides along them and is pushed out of
 * them. Each test builds an engine, places walls and a mover, and then calls Move directly,
 * without running frames, so the position can be read right after each call. The limits come from
 * the face of a wall less the capsule's radius, with a small allowance for rounding.
 */
#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "physics_test_scene.h"

namespace vantorel {
namespace {

using testing::MakeMover;
using testing::MakeWall;

struct SlideCase {
    const char* name;
    Vector3 step;  // per fixed step
    int steps;
};

class CharacterControllerSlide : public ::testing::TestWithParam<SlideCase> {};

// A wall whose face is the plane x = 2, 10 long along z. However the fighter runs at it, the
// capsule (radius 0.5) never crosses x = 1.5, keeps to the ground, and keeps the part of its run
// that goes along the wall.
TEST_P(CharacterControllerSlide, SlidesAlongTheWallInsteadOfEnteringIt) {
    Engine e;
    // The wall reaches from z = -20 to 20, while the longest run covers 6 units along z, so no
    // case gets round its end.
    MakeWall("Wall", Vector3(2.5f, 1.5f, 0), Vector3(1, 3, 40));
    CharacterController* cc = MakeMover("Player", Vector3(0, 0, 0));
    const SlideCase& c = GetParam();
    float maxX = 0.0f;
    int sides = 0;
    for (int i = 0; i < c.steps; ++i) {
        int flags = cc->Move(c.step);
        if (flags & CollisionSides) ++sides;
        Vector3 p = cc->transform()->position();
        // The furthest x over all steps is kept, since the end position alone would hide a step
        // that went into the wall and came back.
        maxX = std::max(maxX, p.x);
        ASSERT_FLOAT_EQ(p.y, 0.0f) << "step " << i;
    }
    Vector3 end = cc->transform()->position();
    EXPECT_LE(maxX, 1.5f + 1e-3f);
    EXPECT_GE(end.x, 1.5f - 0.05f) << "it should end up against the wall";
    // The allowance is 5% of the run along the wall plus 0.05. Walk covers 80 * 0.05 = 4 units, so
    // it may be off by 0.25.
    EXPECT_NEAR(end.z, c.step.z * c.steps, 0.05f * c.steps * std::abs(c.step.z) + 0.05f);
    EXPECT_GT(sides, 0);
}

// Each case asks for at least 4 units along x in total, well past the 1.5 where the wall stops the
// capsule, so contact is certain. The step lengths range from a slow walk to half a unit, a whole
// capsule radius, at once.
INSTANTIATE_TEST_SUITE_P(Runs, CharacterControllerSlide,
                         ::testing::Values(SlideCase{"Walk", {0.05f, 0, 0.05f}, 80},
                                           SlideCase{"Sprint", {0.3f, 0, 0.1f}, 40},
                                           SlideCase{"Steep", {0.5f, 0, 0.02f}, 30},
                                           SlideCase{"StraightIn", {0.2f, 0, 0}, 30},
                                           SlideCase{"Backwards", {0.25f, 0, -0.15f}, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// A building turned 45°: running along +X into its slanted face slides the fighter along the face
// (toward -Z here) on the ground, never closer to the building than its radius.
TEST(CharacterController, SlidesAlongATurnedBuildingOnTheGround) {
    Engine e;
    GameObject* b = MakeWall("Turned", Vector3(4, 1.5f, 0), Vector3(2, 3, 2));
    b->transform()->SetEulerAngles(Vector3(0, 45, 0));
    // Starting off centre brings the fighter against the face that slants toward -Z; at z = 0 it
    // would run into the corner of the turned box.
    CharacterController* cc = MakeMover("Player", Vector3(0, 0, -0.8f));
    for (int i = 0; i < 60; ++i) {
        cc->Move(Vector3(0.1f, 0, 0));
        Vector3 p = cc->transform()->position();
        ASSERT_FLOAT_EQ(p.y, 0.0f);
        Vector3 local = b->transform()->InverseTransformPoint(Vector3(p.x, 1.5f, p.z));
        // In the building's own frame the box reaches 1 to each side, so what remains after the
        // subtraction is the distance to its outline. A local point (1.5, 0.2) leaves (0.5, 0), a
        // gap of 0.5.
        float gap = glm::length(glm::max(glm::abs(Vector2(local.x, local.z)) - Vector2(1.0f), Vector2(0.0f)));
        ASSERT_GE(gap, 0.5f - 0.01f) << i;
    }
    EXPECT_LT(cc->transform()->position().z, -1.5f) << "it slid along the face";
}

TEST(CharacterController, OneLongMoveNeverCrossesAThinWall) {
    Engine e;
    MakeWall("Thin", Vector3(5, 1.5f, 0), Vector3(0.05f, 3, 10));
    CharacterController* cc = MakeMover("Player", Vector3(0, 0, 0));
    // The target lies far beyond the wall, so a check at the end of the move alone would miss it.
    cc->Move(Vector3(40, 0, 0));
    // The near face is at 4.975, and less the radius that leaves 4.475. The lower bound below
    // shows that the move is shortened, not refused.
    EXPECT_LE(cc->transform()->position().x, 5.0f - 0.025f - 0.5f + 1e-3f);
    EXPECT_GT(cc->transform()->position().x, 4.0f);
}

TEST(CharacterController, StopsInACornerWithoutSlippingThrough) {
    Engine e;
    MakeWall("East", Vector3(2.5f, 1.5f, 0), Vector3(1, 3, 10));
    MakeWall("North", Vector3(0, 1.5f, 2.5f), Vector3(10, 3, 1));
    CharacterController* cc = MakeMover("Player", Vector3(0, 0, 0));
    // The moves ask for 20 units along both axes, so sliding along one wall keeps pressing the
    // capsule into the other.
    for (int i = 0; i < 100; ++i) cc->Move(Vector3(0.2f, 0, 0.2f));
    Vector3 p = cc->transform()->position();
    EXPECT_LE(p.x, 1.5f + 1e-3f);
    EXPECT_LE(p.z, 1.5f + 1e-3f);
    EXPECT_GT(p.x, 1.4f);
    EXPECT_GT(p.z, 1.4f);
}

TEST(CharacterController, PlacedPartlyInsideABuildingIsPushedOutOnTheGround) {
    Engine e;
    MakeWall("Block", Vector3(2.5f, 1.5f, 0), Vector3(1, 3, 10));
    CharacterController* cc = MakeMover("Player", Vector3(1.8f, 0, 0));  // 0.3 inside the face x = 2
    // The move runs parallel to the face, so a change in x can only come from the push out of the
    // wall, here at least 0.3.
    cc->Move(Vector3(0, 0, 0.01f));
    Vector3 p = cc->transform()->position();
    EXPECT_LE(p.x, 1.5f + 1e-3f);
    // The way out must be sideways; being lifted up the wall would fail here.
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST(CharacterController, MovingBodiesAndTriggersDoNotBlockIt) {
    Engine e;
    testing::MakeCollider<CapsuleCollider>("Bot", Vector3(2, 1, 0), false);
    // This one is marked static, so the lack of that flag cannot be what lets the controller
    // through.
    testing::MakeCollider<BoxCollider>("Zone", Vector3(4, 1, 0), true)->isStatic = true;
    CharacterController* cc = MakeMover("Player", Vector3(0, 0, 0));
    for (int i = 0; i < 30; ++i) cc->Move(Vector3(0.2f, 0, 0));
    // Thirty moves of 0.2 make the full 6 units, past both colliders at x = 2 and x = 4; being
    // held up by either would leave it short.
    EXPECT_NEAR(cc->transform()->position().x, 6.0f, 1e-4f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST(CharacterController, DisabledControllerDoesNotMove) {
    Engine e;
    CharacterController* cc = MakeMover("Player", Vector3(0, 0, 0));
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move(Vector3(1, 0, 0)), CollisionNone);
    EXPECT_EQ(cc->transform()->position(), Vector3(0.0f));
}

TEST(CharacterController, ScaledFighterKeepsItsLargerRadiusFromWalls) {
    Engine e;
    MakeWall("Wall", Vector3(5.5f, 1.5f, 0), Vector3(1, 3, 10));
    CharacterController* cc = MakeMover("Player", Vector3(0, 0, 0));
    // Doubling the scale doubles the radius, so with the face at x = 5 the limit is 4 and not 4.5.
    cc->transform()->SetLocalScale(Vector3(2.0f));  // radius 1
    for (int i = 0; i < 40; ++i) cc->Move(Vector3(0.25f, 0, 0));
    EXPECT_LE(cc->transform()->position().x, 4.0f + 1e-3f);
    EXPECT_GT(cc->transform()->position().x, 3.9f);
}

}  // namespace
}  // namespace vantorel
