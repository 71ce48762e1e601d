#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/types.h"
#include "engine/physics/physics.h"

namespace vantorel {

class Collider;
class Rigidbody;
struct ColliderProxy;

// The engine's physics: a Bullet collision world (broadphase and narrow tests) that holds every
// active collider. Each fixed step (after FixedUpdate) it moves the bodies by their velocities,
// finds which triggers touch which colliders and delivers OnTriggerEnter/OnTriggerExit.
//
// Trigger events: a pair (trigger, collider) that starts touching in a step gets one
// OnTriggerEnter on the components of both objects (and of the body's object, when the collider
// sits below its Rigidbody); a pair that stops touching gets one OnTriggerExit. Within a step the
// exits come before the enters. The enters come in the order a fast body reached them during the
// step (a weapon that passes a fighter and then strikes a wall hits the fighter first), and
// otherwise, like the exits, in the order of the colliders' instance ids: the same match gives
// the same events in the same order.
//
// A collider that is disabled, or whose object is deactivated or destroyed, while touching ends
// its overlaps at once: its partners get OnTriggerExit for it in the next physics step (or at
// once, when it is destroyed first), and it is forgotten, so switching a pooled weapon off and on
// again never brings back an old enter; a fresh overlap after it comes back is a fresh enter.
class PhysicsWorld : public EngineSystem {
  public:
    // Fighters stand on this plane; there is no ground collider (units).
    static constexpr float groundHeight = 0.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine (made on first use); nullptr without an engine.
    static PhysicsWorld* Get();
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    // A switched-off collider is being destroyed before its partners heard the exit.
    void ColliderDestroyed(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);

    // Brings every collider to its object's transform, shape and settings.
    void SyncTransforms();
    // Brings the static solids up to date (what character moves collide with).
    void SyncStatic();
    // Brings one collider up to date (after its object was moved by hand).
    void SyncCollider(Collider* collider);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);

    // Sweeps an upright capsule (centre `from` to `to`) against static solids only. On a hit
    // returns true with the fraction of the way travelled and the wall's normal there.
    bool SweepCapsuleStatic(float radius, float halfHeight, const Vector3& from, const Vector3& to,
                            float& fraction, Vector3& normal);
    // How far an upright capsule at `center` must move to leave the static solids it overlaps
    // (zero when it overlaps none).
    Vector3 CapsulePenetration(float radius, float halfHeight, const Vector3& center);

    // The enabled colliders, in the order they were switched on.
    std::vector<Collider*> colliders() const;
    size_t colliderCount() const;
    // Broadphase pairs looked at in the last step, and trigger overlaps now (for benchmarks).
    size_t pairCount() const;
    size_t overlapCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantorel
