#include <gtest/gtest.h>

#include <functional>

#include "engine/core/mathf.h"
#include "engine/physics/physics_world.h"
#include "physics_test_scene.h"

namespace vantorel {
namespace {

// The walls a character move collides with are brought up to date only when something about them
// changed. Every way a wall can change between two moves must still reach the next move: a
// capsule probed at the origin overlaps nothing, the wall changes, and the same probe must now be
// pushed out of it (and back to nothing when the wall goes away again).
struct WallChange {
    const char* name;
    // Builds the scene around a probe at the origin that touches no wall yet; returns what the
    // change works on.
    std::function<GameObject*()> build;
    std::function<void(GameObject*)> change;
    // Takes it back out of the way (none for the flags: a collider that stops being a wall
    // leaves the walls at the next physics step).
    std::function<void(GameObject*)> undo;
};

GameObject* FarWall() {
    return testing::MakeWall("Wall", Vector3(6, 1, 0), Vector3(1, 2, 1));
}

// A wall two levels below a holder: holder at x = 3.35, the wall 2.65 further out (x = 6).
GameObject* NestedWall() {
    GameObject* top = CreateGameObject("Top");
    top->transform()->SetPosition(Vector3(3.35f, 1, 0));
    GameObject* mid = CreateGameObject("Mid");
    mid->transform()->SetParent(top->transform(), false);
    GameObject* wall = testing::MakeWall("Wall", Vector3(0.0f), Vector3(1, 2, 1));
    wall->transform()->SetParent(mid->transform(), false);
    wall->transform()->SetLocalPosition(Vector3(2.65f, 0, 0));
    return wall;
}

GameObject* BoxBesideProbe(bool isStatic, bool isTrigger, float size) {
    auto* box = testing::MakeCollider<BoxCollider>("Box", Vector3(0.6f, 1, 0), isTrigger);
    box->isStatic = isStatic;
    box->size = Vector3(size);
    return box->gameObject();
}

Transform* Top(GameObject* w) {
    return w->transform()->root();
}
Transform* Mid(GameObject* w) {
    return w->transform()->parent();
}
BoxCollider* Box(GameObject* b) {
    return b->GetComponent<BoxCollider>();
}

const WallChange kChanges[] = {
    {"its own move", FarWall, [](GameObject* w) { w->transform()->SetPosition(Vector3(0.7f, 1, 0)); },
     [](GameObject* w) { w->transform()->SetPosition(Vector3(6, 1, 0)); }},
    {"its own scale", FarWall, [](GameObject* w) { w->transform()->SetLocalScale(Vector3(12, 1, 1)); },
     [](GameObject* w) { w->transform()->SetLocalScale(Vector3(1.0f)); }},
    {"a move of its holder's holder", NestedWall,
     [](GameObject* w) { Top(w)->SetPosition(Vector3(-1.95f, 1, 0)); },
     [](GameObject* w) { Top(w)->SetPosition(Vector3(3.35f, 1, 0)); }},
    {"a turn of its holder's holder", NestedWall,
     [](GameObject* w) { Top(w)->SetLocalRotation(Quat::Euler(Vector3(0, 180, 0))); },
     [](GameObject* w) { Top(w)->SetLocalRotation(Quat::Identity()); }},
    {"a new holder", NestedWall,
     [](GameObject* w) {
         GameObject* other = CreateGameObject("Other");
         other->transform()->SetPosition(Vector3(-1.95f, 1, 0));
         w->transform()->SetParent(other->transform(), false);
     },
     [](GameObject* w) { w->transform()->SetParent(nullptr, false); }},
    {"a rig's write marked at its holder", NestedWall,
     [](GameObject* w) {
         w->transform()->SetLocalPositionUnmarked(Vector3(-2.65f, 0, 0));
         Mid(w)->MarkChanged();
     },
     [](GameObject* w) {
         w->transform()->SetLocalPositionUnmarked(Vector3(2.65f, 0, 0));
         Mid(w)->MarkChanged();
     }},
    {"a box added to it", FarWall,
     [](GameObject* w) { w->GetComponent<MeshCollider>()->AddBox(Vector3(-5.4f, 0, 0), Vector3(1, 2, 1)); },
     [](GameObject* w) { w->GetComponent<MeshCollider>()->SetBoxes({}); }},
    {"a box's size", [] { return BoxBesideProbe(true, false, 0.1f); },
     [](GameObject* b) { Box(b)->size = Vector3(1.0f); },
     [](GameObject* b) { Box(b)->size = Vector3(0.1f); }},
    {"a box made static", [] { return BoxBesideProbe(false, false, 1.0f); },
     [](GameObject* b) { Box(b)->isStatic = true; }, nullptr},
    {"a static trigger made solid", [] { return BoxBesideProbe(true, true, 1.0f); },
     [](GameObject* b) { Box(b)->isTrigger = false; }, nullptr},
    {"a wall switched on",
     [] {
         GameObject* w = testing::MakeWall("Wall", Vector3(0.7f, 1, 0), Vector3(1, 2, 1));
         w->SetActive(false);
         return w;
     },
     [](GameObject* w) { w->SetActive(true); }, [](GameObject* w) { w->SetActive(false); }},
};

TEST(StaticWalls, EveryChangeToAWallReachesTheNextCharacterMove) {
    for (const WallChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        Engine e;
        GameObject* subject = c.build();
        PhysicsWorld& world = *PhysicsWorld::Get();
        auto push = [&] { return world.CapsulePenetration(0.5f, 0.5f, Vector3(0, 1, 0)); };
        auto sweepHits = [&] {
            float f = 1.0f;
            Vector3 n;
            return world.SweepCapsuleStatic(0.5f, 0.5f, Vector3(0, 1, -3), Vector3(0, 1, 3), f, n);
        };
        ASSERT_EQ(push(), Vector3(0.0f));
        ASSERT_FALSE(sweepHits());
        ASSERT_EQ(push(), Vector3(0.0f));  // asked again with nothing changed

        c.change(subject);
        EXPECT_GT(Vec3::Magnitude(push()), 0.05f);
        EXPECT_TRUE(sweepHits());

        if (!c.undo) continue;
        c.undo(subject);
        EXPECT_EQ(push(), Vector3(0.0f));
        EXPECT_FALSE(sweepHits());
    }
}

// A fighter's moves between queries leave the walls alone, and a moved wall still stops it.
TEST(StaticWalls, AMoverStopsAtAWallThatMovedAfterItsLastMove) {
    Engine e;
    GameObject* wall = testing::MakeWall("Wall", Vector3(20, 1.5f, 0), Vector3(1, 3, 10));
    CharacterController* cc = testing::MakeMover("Player", Vector3(0, 0, 0));
    for (int i = 0; i < 10; ++i) cc->Move(Vector3(0.2f, 0, 0));
    wall->transform()->SetPosition(Vector3(4.5f, 1.5f, 0));
    for (int i = 0; i < 30; ++i) cc->Move(Vector3(0.2f, 0, 0));
    EXPECT_NEAR(cc->transform()->position().x, 3.5f, 0.05f);
}

}  // namespace
}  // namespace vantorel
