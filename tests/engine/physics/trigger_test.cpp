// Trigger events: who hears what, when, and in which order.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "physics_test_scene.h"

namespace vantorel {
namespace {

using testing::MakeCollider;
using testing::MakeMover;
using testing::MakeWall;
using testing::TriggerLog;
using Log = std::vector<std::string>;

// Runs fixed steps one frame at a time, moving the character by `step` before each frame.
void Walk(Engine& e, CharacterController* cc, const Vector3& step, int frames) {
    for (int i = 0; i < frames; ++i) {
        cc->Move(step);
        e.RunFrame();
    }
}

// The player (made first, so the lower id) walks over a pickup: the player's side hears each
// event first.
class PickupWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        player = MakeMover("Player", Vector3(0, 0, 0));
        player->gameObject()->AddComponent<TriggerLog>()->log = &log;
        pickup = MakeCollider<SphereCollider>("Pickup", Vector3(5, 0.5f, 0), true, &log);
        pickup->isStatic = true;
        pickup->radius = 0.5f;
    }
    Engine e;
    Log log;
    CharacterController* player = nullptr;
    SphereCollider* pickup = nullptr;
};

TEST_F(PickupWalk, WalkingOverAPickupGivesOneEnterAndOneExitToBothObjects) {
    Walk(e, player, Vector3(0.1f, 0, 0), 120);  // 12 units: in at x 4, out at x 6
    EXPECT_EQ(log, (Log{"Player+Pickup", "Pickup+Player", "Player-Pickup", "Pickup-Player"}));
}

TEST_F(PickupWalk, DisabledPickupColliderReportsNothing) {
    pickup->SetEnabled(false);
    Walk(e, player, Vector3(0.1f, 0, 0), 120);
    EXPECT_TRUE(log.empty());
}

TEST_F(PickupWalk, InactivePlayerReportsNothing) {
    player->gameObject()->SetActive(false);
    player->transform()->SetPosition(Vector3(5, 0, 0));
    e.RunFrames(10);
    EXPECT_TRUE(log.empty());
}

TEST_F(PickupWalk, SwitchingOffWhileInsideEndsTheOverlapWithoutAStaleEnterLater) {
    player->transform()->SetPosition(Vector3(5, 0, 0));
    e.RunFrames(3);
    ASSERT_EQ(log, (Log{"Player+Pickup", "Pickup+Player"}));
    log.clear();

    // A pooled object is switched off inside the trigger: its partner hears the exit.
    pickup->gameObject()->SetActive(false);
    e.RunFrames(3);
    EXPECT_EQ(log, (Log{"Player-Pickup"}));
    log.clear();

    // Reused somewhere else: no enter for the old overlap.
    pickup->transform()->SetPosition(Vector3(-20, 0.5f, 0));
    pickup->gameObject()->SetActive(true);
    e.RunFrames(3);
    EXPECT_TRUE(log.empty());

    // Back on the player: a fresh overlap is a fresh enter.
    pickup->transform()->SetPosition(Vector3(5, 0.5f, 0));
    e.RunFrames(3);
    EXPECT_EQ(log, (Log{"Player+Pickup", "Pickup+Player"}));
}

TEST_F(PickupWalk, DisablingOnlyTheColliderEndsTheOverlapForBothSides) {
    player->transform()->SetPosition(Vector3(5, 0, 0));
    e.RunFrames(2);
    log.clear();
    pickup->SetEnabled(false);  // the pickup's object stays active and hears the exit too
    e.RunFrames(2);
    EXPECT_EQ(log, (Log{"Player-Pickup", "Pickup-Player"}));
    log.clear();
    pickup->SetEnabled(true);  // still inside: a new overlap
    e.RunFrames(2);
    EXPECT_EQ(log, (Log{"Player+Pickup", "Pickup+Player"}));
}

TEST_F(PickupWalk, DestroyingWhileInsideTellsThePartnerAtOnce) {
    player->transform()->SetPosition(Vector3(5, 0, 0));
    e.RunFrames(2);
    log.clear();
    Destroy(pickup->gameObject());
    e.RunFrame();
    EXPECT_EQ(log, (Log{"Player-Pickup"}));
}

TEST_F(PickupWalk, SwitchedOffThenDestroyedInOneFrameStillTellsThePartner) {
    player->transform()->SetPosition(Vector3(5, 0, 0));
    e.RunFrames(2);
    log.clear();
    pickup->gameObject()->SetActive(false);  // collected: switched off, then removed
    Destroy(pickup->gameObject());
    e.RunFrames(3);
    EXPECT_EQ(log, (Log{"Player-Pickup"}));
}

// Switching a partner off from inside an enter callback: the other side of that pair hears
// nothing of it, and nothing is delivered to the switched-off object.
class SwitchOffOnEnter : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { other.gameObject()->SetActive(false); }
};

TEST(Triggers, PartnerSwitchedOffDuringTheEnterGetsNoEvents) {
    Engine e;
    Log log;
    auto* zone = MakeCollider<BoxCollider>("Zone", Vector3(0, 0, 0), true, &log);
    zone->gameObject()->AddComponent<SwitchOffOnEnter>();
    MakeCollider<SphereCollider>("Body", Vector3(0, 0, 0), false, &log);
    e.RunFrames(3);
    EXPECT_EQ(log, (Log{"Zone+Body", "Zone-Body"}));
}

TEST(Triggers, EventsOfOneStepComeInColliderIdOrderWhateverTheEnableOrder) {
    Engine e;
    Log log;
    std::vector<SphereCollider*> zones;
    for (const char* n : {"A", "B", "C"}) {
        zones.push_back(MakeCollider<SphereCollider>(n, Vector3(0, 0, 0), true, &log));
        zones.back()->gameObject()->SetActive(false);
    }
    MakeCollider<SphereCollider>("Body", Vector3(0, 0, 0), false);
    for (int i = 2; i >= 0; --i) zones[i]->gameObject()->SetActive(true);
    e.RunFrames(2);  // the first fixed step falls in the second frame
    EXPECT_EQ(log, (Log{"A+Body", "B+Body", "C+Body"}));
}

TEST(Triggers, StaticTriggersAndWallsIgnoreEachOther) {
    Engine e;
    Log log;
    MakeWall("Wall", Vector3(0, 1, 0), Vector3(4, 2, 4))->AddComponent<TriggerLog>()->log = &log;
    auto* volume = MakeCollider<BoxCollider>("Volume", Vector3(0, 1, 0), true, &log);
    volume->isStatic = true;
    volume->size = Vector3(6, 3, 6);
    e.RunFrames(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(PhysicsWorld::Find()->overlapCount(), 0u);
}

TEST(Triggers, TwoSolidsNeverPair) {
    Engine e;
    MakeCollider<CapsuleCollider>("A", Vector3(0, 1, 0), false);
    MakeCollider<CapsuleCollider>("B", Vector3(0.2f, 1, 0), false);
    MakeWall("Wall", Vector3(0, 1, 0), Vector3(2, 2, 2));
    e.RunFrames(2);
    EXPECT_EQ(PhysicsWorld::Find()->pairCount(), 0u);
}

// A thrown weapon: a body with a small trigger on a child object, flying at 60 units a second
// (1.2 units per step), passes a fighter's body between two step positions and then meets a wall
// 5 cm thick, also between two step positions. Both must be seen, and the events reach the
// weapon's root (the body's object) as well as the trigger's own object.
TEST(Triggers, FastBodyTriggerMeetsABodyItPassesAndAThinWall) {
    Engine e;
    Log log;
    GameObject* weapon = CreateGameObject("Weapon");
    weapon->transform()->SetPosition(Vector3(0, 0.5f, 0));
    auto* body = weapon->AddComponent<Rigidbody>();
    weapon->AddComponent<TriggerLog>()->log = &log;
    GameObject* blade = CreateGameObject("Blade", weapon->transform());
    auto* trigger = blade->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.1f;
    blade->AddComponent<TriggerLog>()->log = &log;

    // Steps end at x = 1.2, 2.4, 3.6 …: the fighter (radius 0.25 at x 3.0) and the wall (x 6.6
    // to 6.65) lie between them.
    auto* fighter = MakeCollider<CapsuleCollider>("Leader", Vector3(3.0f, 1, 0), false, &log);
    fighter->radius = 0.25f;
    fighter->gameObject()->tag = "Leader";
    MakeWall("Wall", Vector3(6.625f, 1.5f, 0), Vector3(0.05f, 3, 4))->AddComponent<TriggerLog>()->log = &log;

    body->velocity = Vector3(60, 0, 0);
    e.RunFor(0.3);
    EXPECT_EQ(log, (Log{"Blade+Leader", "Weapon+Leader", "Leader+Blade", "Blade-Leader", "Weapon-Leader",
                        "Leader-Blade", "Blade+Wall", "Weapon+Wall", "Wall+Blade", "Blade-Wall",
                        "Weapon-Wall", "Wall-Blade"}));
    EXPECT_GT(weapon->transform()->position().x, 10.0f) << "nothing stops a kinematic body";
}

// A weapon used up by the first fighter it touches, the way thrown weapons are: in one step it
// passes a fighter and strikes a wall made before the fighter. The fighter, met first, is hit.
class UsedUpOnHit : public Component {
  public:
    std::string* first = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (first->empty()) *first = other.gameObject()->name;
    }
};

TEST(Triggers, AFastBodyMeetsThingsInTheOrderItReachesThem) {
    Engine e;
    MakeWall("Wall", Vector3(2.5f, 1.5f, 0), Vector3(0.1f, 3, 4));
    auto* fighter = MakeCollider<SphereCollider>("Leader", Vector3(1.5f, 0.5f, 0), false);
    fighter->radius = 0.2f;
    auto* weapon = MakeCollider<SphereCollider>("Weapon", Vector3(0.5f, 0.5f, 0), true);
    weapon->radius = 0.1f;
    std::string first;
    weapon->gameObject()->AddComponent<UsedUpOnHit>()->first = &first;
    auto* body = weapon->gameObject()->AddComponent<Rigidbody>();
    e.RunFrames(2);
    body->velocity = Vector3(120, 0, 0);  // 2.4 units in one step: past the fighter and the wall
    e.RunFrames(2);
    EXPECT_EQ(first, "Leader");
}

TEST(Triggers, PoolReuseFarAwayIsATeleportNotASweep) {
    Engine e;
    Log log;
    MakeWall("Wall", Vector3(5, 1.5f, 0), Vector3(0.1f, 3, 4));
    auto* trigger = MakeCollider<SphereCollider>("Weapon", Vector3(0, 0.5f, 0), true, &log);
    auto* body = trigger->gameObject()->AddComponent<Rigidbody>();
    e.RunFrames(2);
    trigger->gameObject()->SetActive(false);
    trigger->transform()->SetPosition(Vector3(10, 0.5f, 0));  // across the wall
    trigger->gameObject()->SetActive(true);
    body->velocity = Vector3(5, 0, 0);
    e.RunFrames(5);
    EXPECT_TRUE(log.empty());
}

TEST(Triggers, GrowingTriggerKeepsMeetingWhatItCovers) {
    Engine e;
    Log log;
    auto* grow = MakeCollider<BoxCollider>("Grow", Vector3(0, 0.5f, 0), true, &log);
    grow->gameObject()->AddComponent<Rigidbody>();
    MakeCollider<SphereCollider>("Far", Vector3(4, 0.5f, 0), false);
    for (int i = 0; i < 10; ++i) {
        grow->transform()->SetLocalScale(Vector3(1.0f + i));
        e.RunFrame();
    }
    EXPECT_EQ(log, (Log{"Grow+Far"}));
}

}  // namespace
}  // namespace vantorel
