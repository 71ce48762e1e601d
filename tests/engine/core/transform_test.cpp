#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"

using namespace vantorel;

namespace {

void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerConventions) {
    // A positive X angle pitches forward down; a positive Y angle turns forward to the right.
    ExpectVec(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    ExpectVec(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectVec(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up);
    // Z applies first, then X, then Y.
    Quaternion q = Quat::Euler(30, 60, 45);
    // The product acts from right to left: 45 about forward, then 30 about right, then 60 about
    // up.
    Quaternion manual =
        Quat::AngleAxis(60, Vec3::up) * Quat::AngleAxis(30, Vec3::right) * Quat::AngleAxis(45, Vec3::forward);
    EXPECT_NEAR(Quat::Angle(q, manual), 0.0f, 1e-3f);
    struct Case {
        Vector3 e;
    };
    for (Case c :
         {Case{{30, 60, 45}}, Case{{0, 270, 0}}, Case{{350, 10, 0}}, Case{{89, 0, 0}}, Case{{0, 0, 200}}}) {
        Vector3 back = Quat::ToEuler(Quat::Euler(c.e));
        // The rotations are compared instead of the angles, because different Euler triples can
        // stand for the same rotation.
        EXPECT_NEAR(Quat::Angle(Quat::Euler(back), Quat::Euler(c.e)), 0.0f, 0.05f);
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
}

TEST(Transform, HierarchyAndWorldPose) {
    Engine e;
    GameObject* parent = CreateGameObject("p");
    GameObject* child = CreateGameObject("c", parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about Y to (2, 0, 0),
    // and moved by the parent's (10, 0, 0) to (12, 0, 0).
    ExpectVec(child->transform()->position(), {12, 0, 0});
    ExpectVec(child->transform()->forward(), Vec3::right);
    // World pose is kept when re-parenting, unless asked otherwise.
    child->transform()->SetParent(nullptr);
    ExpectVec(child->transform()->position(), {12, 0, 0});
    ExpectVec(child->transform()->localScale(), {2, 2, 2});
    child->transform()->SetParent(parent->transform(), false);
    // With false the local values stay as they were, so the old world position is now read
    // relative to the parent.
    ExpectVec(child->transform()->localPosition(), {12, 0, 0});
    // Setting a world position under a rotated, scaled parent.
    child->transform()->SetPosition({10, 5, 4});
    ExpectVec(child->transform()->position(), {10, 5, 4});
    // Relative to the parent the point is (0, 5, 4); undoing the turn gives (-4, 5, 0) and undoing
    // the scale (-2, 2.5, 0).
    ExpectVec(parent->transform()->InverseTransformPoint({10, 5, 4}), child->transform()->localPosition());
    EXPECT_EQ(parent->transform()->Find("c"), child->transform());
}

// Colliders and renderers compare versions: a change moves the version of the node and of
// everything below it by exactly one (the physics tells "only its body moved it" from that), and
// nothing else's.
TEST(Transform, AChangeMovesTheVersionsOfItsSubtreeByOne) {
    Engine e;
    GameObject* root = CreateGameObject("root");
    GameObject* mid = CreateGameObject("mid", root->transform());
    GameObject* leaf = CreateGameObject("leaf", mid->transform());
    GameObject* other = CreateGameObject("other");
    const std::vector<Transform*> all = {root->transform(), mid->transform(), leaf->transform(),
                                         other->transform()};
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<int> moved;  // by one, in the order of `all`
    };
    const std::vector<Step> steps = {
        {"the leaf moves",
         [&] {
             leaf->transform()->SetLocalPosition({1, 0, 0});
         },
         {0, 0, 1, 0}},
        {"the middle turns twice",
         [&] {
             mid->transform()->SetLocalRotation(Quat::Euler(0, 30, 0));
             mid->transform()->SetLocalScale({2, 2, 2});
         },
         {0, 2, 2, 0}},
        {"the root moves while all below are dirty",
         [&] {
             root->transform()->SetPosition({0, 3, 0});
         },
         {1, 1, 1, 0}},
        // Keeping the world pose is a move, a turn and a scale on top of the new parent.
        {"the middle changes parents",
         [&] { mid->transform()->SetParent(other->transform()); },
         {0, 4, 4, 0}},
        {"its new parent moves",
         [&] {
             other->transform()->Translate({1, 0, 0});
         },
         {0, 1, 1, 1}},
        {"the middle goes back, keeping its world pose",
         [&] { mid->transform()->SetParent(root->transform(), true); },
         {0, 4, 4, 0}},
    };
    for (const Step& s : steps) {
        std::vector<uint64_t> before;
        for (Transform* t : all) before.push_back(t->version());
        // Read a world pose in between, so some nodes are clean and some dirty.
        if (s.moved[0] == 1) (void)leaf->transform()->position();
        s.change();
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i]->version() - before[i], static_cast<uint64_t>(s.moved[i]))
                << s.what << ", node " << i;
    }
    // The world pose is still worked out from the new chain.
    const Transform* m = mid->transform();
    const Vector3 inRoot =
        m->localPosition() + m->localRotation() * (m->localScale() * leaf->transform()->localPosition());
    ExpectVec(leaf->transform()->position(), root->transform()->TransformPoint(inRoot));
}

TEST(Transform, LookAtRotateAndSiblings) {
    Engine e;
    GameObject* a = CreateGameObject("a");
    a->transform()->LookAt({0, 0, -5});
    ExpectVec(a->transform()->forward(), Vec3::back);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 180.0f, 1e-3f);
    a->transform()->Rotate({0, 90, 0});
    // The yaw of 180 from LookAt plus 90 makes 270, which faces left.
    ExpectVec(a->transform()->forward(), Vec3::left);
    a->transform()->SetLocalEulerAngles({0, -30, 0});
    // Angles are read back wrapped into the positive range, so -30 becomes 330.
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 330.0f, 1e-4f);

    GameObject* root = CreateGameObject("root");
    GameObject* x = CreateGameObject("x", root->transform());
    GameObject* y = CreateGameObject("y", root->transform());
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 0);
    x->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), y->transform());
    EXPECT_EQ(root->transform()->GetChild(1), x->transform());
}

}  // namespace
