#pragma once

// Bullet's side of a collider: private to the physics folder, so game code never sees Bullet.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace vantorel {

class Rigidbody;

// Broadphase groups: what meets what (see Collider).
enum CollisionGroup : int {
    GroupWall = 1,         // static solid
    GroupSolid = 2,        // moving solid
    GroupTrigger = 4,      // trigger without a body
    GroupBodyTrigger = 8,  // trigger of a Rigidbody
};

inline int MaskOf(int group) {
    switch (group) {
        case GroupWall:
            return GroupBodyTrigger;
        case GroupSolid:
            return GroupTrigger | GroupBodyTrigger;
        case GroupTrigger:
            return GroupSolid | GroupBodyTrigger;
        case GroupBodyTrigger:
            return GroupWall | GroupSolid | GroupTrigger;
        default:
            return 0;
    }
}

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

struct ColliderProxy {
    explicit ColliderProxy(Collider* c) : owner(c) { object.setUserPointer(this); }

    Collider* owner;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btBoxShape>> children;  // of a compound of boxes
    ColliderShape desc;
    bool hasShape = false;
    bool registered = false;
    bool inWorld = false;
    int group = 0;
    uint64_t syncedVersion = ~uint64_t{0};
    Vector3 absScale{1.0f};
    Rigidbody* body = nullptr;  // the attached body, while it is active
    // A body trigger's pose before this step's body motion, and whether that motion is swept.
    btTransform before = btTransform::getIdentity();
    bool swept = false;
    // Broadphase bounds (for a swept body trigger: of its whole step), and the bounds at the start
    // and the end of a swept step.
    btVector3 aabbMin{0, 0, 0};
    btVector3 aabbMax{0, 0, 0};
    btVector3 startMin{0, 0, 0}, startMax{0, 0, 0};
    btVector3 endMin{0, 0, 0}, endMax{0, 0, 0};
};

}  // namespace vantorel
