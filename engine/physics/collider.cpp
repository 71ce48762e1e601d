/*
 * Ties a collider's enabled state to its registration in the physics world. Only enabling may
 * create that world; the other paths look for an existing one, so teardown never brings it back.
 */
#include "engine/physics/collider.h"

#include "engine/physics/collider_proxy.h"
#include "engine/physics/physics_world.h"

namespace vantorel {

Collider::Collider() : proxy_(std::make_unique<ColliderProxy>(this)) {}

Collider::~Collider() {
    // OnDisable has taken it out of the world; this covers an engine torn down mid-frame.
    if (proxy_->registered)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return proxy_->registered ? proxy_->body : nullptr;
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    // After a swept step these bounds cover the whole path of a body's trigger, not just its end
    // pose.
    min = FromBt(proxy_->aabbMin);
    max = FromBt(proxy_->aabbMax);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->ColliderDestroyed(this);
}

}  // namespace vantorel
