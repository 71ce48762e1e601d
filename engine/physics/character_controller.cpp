/*
 * Moves a capsule by pushing it out of static walls, then sweeping it along the motion, turning
 * what is left of the motion along each wall it hits. The work is done on the capsule's centre,
 * pos, so offset is taken off again before the transform is written. Flags and velocity outlive
 * the move, and isGrounded combines those flags with the current pose.
 */
#include "engine/physics/character_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"

namespace vantorel {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;

Vector3 Flatten(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

}  // namespace

ColliderShape CharacterController::shape(const Vector3& absScale) const {
    return CapsuleCollider::CapsuleShape(radius, height, absScale);
}

int CharacterController::Move(const Vector3& motion) {
    // Cleared before the early returns, so an ignored move also reports no contact and no speed.
    flags_ = CollisionNone;
    velocity_ = Vector3(0.0f);
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world || !isActiveAndEnabled()) return flags_;
    if (Vec3::Magnitude(motion) < minMoveDistance) return flags_;

    Transform* t = transform();
    ColliderShape capsule = shape(glm::abs(t->lossyScale()));
    const Vector3 start = t->position();
    const Vector3 offset = t->TransformPoint(center) - start;
    const bool horizontal = std::abs(motion.y) < 1e-6f;
    auto surface = [&](Vector3 n) {
        if (!horizontal) return n;
        n = Vec3::Normalize(Flatten(n));
        return n;
    };

    Vector3 pos = start + offset;
    // Leave any wall the capsule was put into (a spawn point too close to a building).
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        Vector3 push = world->CapsulePenetration(capsule.radius, capsule.halfHeight, pos);
        if (horizontal) push = Flatten(push);
        if (Vec3::SqrMagnitude(push) < 1e-10f) break;
        // The small excess keeps rounding from leaving an overlap; the loop repeats because
        // leaving one wall can enter another.
        pos += push * 1.001f;
    }

    Vector3 remaining = motion;
    for (int i = 0; i < kSlideIterations && Vec3::SqrMagnitude(remaining) > 1e-12f; ++i) {
        Vector3 target = pos + remaining;
        float fraction = 1.0f;
        Vector3 normal;
        if (!world->SweepCapsuleStatic(capsule.radius, capsule.halfHeight, pos, target, fraction, normal)) {
            pos = target;
            break;
        }
        // Judged on the unflattened normal, so a slope up to about 45 degrees counts as below even
        // in a horizontal move.
        if (normal.y >= 0.7f)
            flags_ |= CollisionBelow;
        else if (normal.y <= -0.7f)
            flags_ |= CollisionAbove;
        else
            flags_ |= CollisionSides;
        Vector3 n = surface(normal);
        Vector3 contact = pos + remaining * fraction;
        // A floor or ceiling normal flattens to zero in a horizontal move, leaving nothing to
        // slide along.
        if (n == Vector3(0.0f)) {
            pos = contact;
            break;
        }
        Vector3 left = target - contact;
        // Removes the part going into the wall: left (3, 0, 4) against normal (-1, 0, 0) leaves
        // (0, 0, 4).
        remaining = left - n * Vec3::Dot(left, n);
        pos = contact + n * skinWidth;
    }
    if (horizontal) pos.y = start.y + offset.y;

    Vector3 end = pos - offset;
    t->SetPosition(end);
    world->SyncCollider(this);
    float dt = Time::deltaTime();
    // Uses the distance really covered, including any push out of a wall.
    if (dt > 0.0f) velocity_ = (end - start) / dt;
    return flags_;
}

bool CharacterController::isGrounded() const {
    if (flags_ & CollisionBelow) return true;
    const Transform* t = transform();
    ColliderShape capsule = shape(glm::abs(t->lossyScale()));
    // halfHeight excludes the round caps, so the radius is subtracted too.
    float bottom = t->TransformPoint(center).y - capsule.halfHeight - capsule.radius;
    return bottom <= PhysicsWorld::groundHeight + skinWidth + 1e-3f;
}

}  // namespace vantorel
