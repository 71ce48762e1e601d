/*
 * Forwards queries to the running engine's physics world without ever creating one: with no world,
 * rays hit nothing and syncing does nothing.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace vantorel {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return false;
    return w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Filled in and dropped, as this overload only answers whether something was hit.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}

}  // namespace vantorel
