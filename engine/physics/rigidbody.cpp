/*
 * Signs a body up with the physics world while it is enabled; a move by hand goes straight to the
 * transform and leaves `velocity` untouched.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace vantorel {

void Rigidbody::MovePosition(const Vector3& position) {
    transform()->SetPosition(position);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

}  // namespace vantorel
