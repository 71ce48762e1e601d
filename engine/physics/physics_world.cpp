#include "engine/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_proxy.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_tracker.h"

namespace vantorel {
namespace {

// What character moves collide with: the walls SyncStatic keeps up to date.
bool IsStaticSolid(const Collider& c) {
    return (c.isStatic || c.alwaysStatic()) && !c.isTrigger;
}

// A body trigger whose step is shorter than this share of its own length along the step leaves no
// gap between its poses of two steps that anything could slip through, so the end pose alone
// decides; longer steps are swept.
constexpr float kSweepShare = 0.5f;

ColliderProxy* ProxyOf(const btCollisionObject* o) {
    return static_cast<ColliderProxy*>(o->getUserPointer());
}

// Narrow-phase result that only records whether the shapes touch (no contact points are kept).
struct TouchResult : btManifoldResult {
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) touched = true;
    }
    bool touched = false;
};

// Any hit of a swept shape.
// The first contact of a swept shape.
struct SweepFirst : btCollisionWorld::ConvexResultCallback {
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        hit = true;
        return m_closestHitFraction;
    }
    bool hit = false;
};

// The nearest static wall met by a swept capsule, ignoring walls it slides along or leaves.
struct SweepWalls : btCollisionWorld::ConvexResultCallback {
    explicit SweepWalls(const btVector3& dir) : direction(dir) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return (p->m_collisionFilterGroup & GroupWall) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) >= -1e-5f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
        }
        return m_closestHitFraction;
    }
    btVector3 direction;
    btVector3 normal{0, 0, 0};
};

// Sums how far a probe must move out of the static walls it overlaps.
struct PenetrationWalls : btCollisionWorld::ContactResultCallback {
    explicit PenetrationWalls(const btCollisionObject* probe) : self(probe) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return (p->m_collisionFilterGroup & GroupWall) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar d = cp.getDistance();
        if (d >= -1e-4f) return 0;
        btVector3 n = cp.m_normalWorldOnB;
        if (a->getCollisionObject() != self) n = -n;
        btVector3 push = n * -d;
        // Keep the deepest push along each axis, so two faces of one box do not add up twice.
        for (int i = 0; i < 3; ++i) {
            if (push[i] > 0) maxPush[i] = std::max(maxPush[i], push[i]);
            if (push[i] < 0) minPush[i] = std::min(minPush[i], push[i]);
        }
        return 0;
    }
    btVector3 total() const { return maxPush + minPush; }
    const btCollisionObject* self;
    btVector3 maxPush{0, 0, 0};
    btVector3 minPush{0, 0, 0};
};

// The nearest collider on the masked layers along a ray.
struct RayNearest : btCollisionWorld::ClosestRayResultCallback {
    RayNearest(const btVector3& from, const btVector3& to, int mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), triggers(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* proxy = ProxyOf(static_cast<btCollisionObject*>(p->m_clientObject));
        if (!proxy || !proxy->registered) return false;
        int layer = proxy->owner->gameObject()->layer;
        if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) return false;
        return triggers || !proxy->owner->isTrigger;
    }
    int layerMask;
    bool triggers;
};

// Whether two convex shapes touch: GJK on their cores, then their margins (a sphere's core is its
// centre, a capsule's its axis). No penetration depth is needed, so no EPA runs.
bool ConvexTouch(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                 const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r))
        return r.status == btGjkEpaSolver2::sResults::Penetrating ||
               r.status == btGjkEpaSolver2::sResults::GJK_Failed;
    return r.distance <= a->getMargin() + b->getMargin();
}

// A convex shape against the boxes of a compound whose bounds it overlaps.
bool CompoundTouch(const btCompoundShape* compound, const btTransform& tc, const btConvexShape* convex,
                   const btTransform& tv) {
    struct Leaf : btDbvt::ICollide {
        void Process(const btDbvtNode* leaf) override {
            if (touched) return;
            int i = leaf->dataAsInt;
            auto* child = static_cast<const btConvexShape*>(compound->getChildShape(i));
            touched = ConvexTouch(child, tc * compound->getChildTransform(i), convex, tv);
        }
        const btCompoundShape* compound;
        btTransform tc, tv;
        const btConvexShape* convex;
        bool touched = false;
    } leaf;
    leaf.compound = compound;
    leaf.tc = tc;
    leaf.tv = tv;
    leaf.convex = convex;
    // The convex shape's bounds in the compound's space.
    btVector3 mn, mx;
    convex->getAabb(tc.inverse() * tv, mn, mx);
    btDbvtVolume volume = btDbvtVolume::FromMM(mn, mx);
    compound->getDynamicAabbTree()->collideTV(compound->getDynamicAabbTree()->m_root, volume, leaf);
    return leaf.touched;
}

bool BoxesOverlap(const btVector3& amin, const btVector3& amax, const btVector3& bmin,
                  const btVector3& bmax) {
    return amin.x() <= bmax.x() && amax.x() >= bmin.x() && amin.y() <= bmax.y() && amax.y() >= bmin.y() &&
           amin.z() <= bmax.z() && amax.z() >= bmin.z();
}

// Whether a swept body's bounds can meet `other`'s bounds anywhere on the way: the centre's path
// against the other's box grown by the mover's half size (slab test). Culls sweeps that cannot
// hit, so only real candidates pay for Bullet's continuous test.
bool PathMayMeet(const ColliderProxy& mover, const ColliderProxy& other) {
    btVector3 half = (mover.startMax - mover.startMin) * 0.5f;
    half.setMax((mover.endMax - mover.endMin) * 0.5f);
    btVector3 from = (mover.startMin + mover.startMax) * 0.5f;
    btVector3 d = (mover.endMin + mover.endMax) * 0.5f - from;
    btVector3 lo = other.aabbMin - half, hi = other.aabbMax + half;
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - from[i]) / d[i], t1 = (hi[i] - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Bullet's contact pools start at 4096 manifolds and pair algorithms, some 4 MB written through at
// start. The game's own touch tests need none; only box-carrying bodies against buildings and the
// contact probes use them, a few at a time. Past the pool Bullet takes from the heap, with the
// same contents.
btDefaultCollisionConstructionInfo ContactPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl() : config(ContactPools()), dispatcher(&config), world(&dispatcher, &broadphase, &config) {
        world.setForceUpdateAllAabbs(false);
        // Moved proxies are paired in one tree-against-tree pass per step, not one by one.
        broadphase.m_deferedcollide = true;
        broadphase.setVelocityPrediction(1.0f);
    }

    // Brings the proxy to its collider; `sweptFrom` widens the bounds to cover a body's path.
    void Sync(ColliderProxy& p, bool force, const btTransform* sweptFrom = nullptr);
    // Brings the walls up to date, and with `all` every other collider too, in the order they
    // were switched on. While the walls are current (see below) syncing one would change nothing,
    // so they are passed over.
    void SyncColliders(bool all);
    void Place(ColliderProxy& p, const btTransform& pose, const btTransform* sweptFrom);
    void AddToWorld(ColliderProxy& p);
    void RemoveFromWorld(ColliderProxy& p);
    Rigidbody* ResolveBody(Collider* c);
    void MoveBodies(float dt);
    bool Touching(btBroadphasePair& pair, btCollisionObject* o0, btCollisionObject* o1);
    // The share of the mover's step at which it first touched `other`, or -1 if it did not.
    float SweptTouch(ColliderProxy& mover, ColliderProxy& other);
    void FindTouches();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<ColliderProxy*> colliders;  // registration order
    std::vector<Rigidbody*> bodies;
    TriggerTracker triggers;
    std::vector<TriggerTracker::Touch> touching;
    size_t lastPairs = 0;
    // SyncStatic brought every wall up to date when the watched transforms and the colliders'
    // settings stood at these counts; while they still do, no wall can differ from its sync.
    bool staticCurrent = false;
    uint64_t staticTransformChanges = 0;
    uint64_t staticSettingChanges = 0;
};

Rigidbody* PhysicsWorld::Impl::ResolveBody(Collider* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        std::vector<Rigidbody*> found;
        t->gameObject()->GetComponents<Rigidbody>(found);
        for (Rigidbody* b : found)
            if (b->isActiveAndEnabled()) return b;
    }
    return nullptr;
}

void PhysicsWorld::Impl::AddToWorld(ColliderProxy& p) {
    world.addCollisionObject(&p.object, p.group, MaskOf(p.group));
    p.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(ColliderProxy& p) {
    if (!p.inWorld) return;
    world.removeCollisionObject(&p.object);
    p.inWorld = false;
}

void PhysicsWorld::Impl::Place(ColliderProxy& p, const btTransform& pose, const btTransform* sweptFrom) {
    p.object.setWorldTransform(pose);
    p.shape->getAabb(pose, p.endMin, p.endMax);
    p.aabbMin = p.endMin;
    p.aabbMax = p.endMax;
    if (sweptFrom) {
        p.shape->getAabb(*sweptFrom, p.startMin, p.startMax);
        p.aabbMin.setMin(p.startMin);
        p.aabbMax.setMax(p.startMax);
    }
    if (p.inWorld) broadphase.setAabb(p.object.getBroadphaseHandle(), p.aabbMin, p.aabbMax, &dispatcher);
}

void PhysicsWorld::Impl::SyncColliders(bool all) {
    const bool wallsCurrent = staticCurrent && staticTransformChanges == Transform::physicsChanges() &&
                              staticSettingChanges == ColliderSettings::changes();
    if (wallsCurrent && !all) return;
    bool settled = true;
    for (ColliderProxy* p : colliders) {
        Collider* c = p->owner;
        const bool wall = IsStaticSolid(*c);
        if (wall ? wallsCurrent : !all) continue;
        Sync(*p, false);
        if (!wall) continue;
        c->transform()->WatchForPhysics();
        // A shape that never compares equal (a value that is not a number) is remade at every
        // sync, so such a wall keeps the walls syncing every time, as they always did.
        if (p->hasShape && !(p->desc == p->desc)) settled = false;
    }
    if (wallsCurrent) return;
    staticCurrent = settled;
    staticTransformChanges = Transform::physicsChanges();
    staticSettingChanges = ColliderSettings::changes();
}

void PhysicsWorld::Impl::Sync(ColliderProxy& p, bool force, const btTransform* sweptFrom) {
    Collider* c = p.owner;
    Transform* t = c->transform();
    bool moved = t->version() != p.syncedVersion || force;
    btTransform pose = p.object.getWorldTransform();
    if (moved) {
        p.absScale = glm::abs(t->lossyScale());
        Quaternion rot = c->upright() ? Quat::Identity() : t->rotation();
        pose = btTransform(ToBt(rot), ToBt(t->TransformPoint(c->center)));
        p.object.setWorldTransform(pose);
        p.syncedVersion = t->version();
    }
    ColliderShape desc = c->shape(p.absScale);
    bool replaced = false;
    bool reshaped = !p.hasShape || !(desc == p.desc);
    if (reshaped && !UpdateProxyShape(p, desc, replaced)) {
        RemoveFromWorld(p);
        return;
    }
    if (replaced) {
        RemoveFromWorld(p);
        p.object.setCollisionShape(p.shape.get());
    }
    bool isStatic = c->isStatic || c->alwaysStatic();
    int group =
        c->isTrigger ? (p.body ? GroupBodyTrigger : GroupTrigger) : (isStatic ? GroupWall : GroupSolid);
    if (group != p.group) {
        RemoveFromWorld(p);
        p.group = group;
    }
    if (!p.inWorld) {
        Place(p, pose, sweptFrom);
        AddToWorld(p);
    } else if (moved || reshaped) {
        Place(p, pose, sweptFrom);
    }
}

void PhysicsWorld::Impl::MoveBodies(float dt) {
    for (Rigidbody* b : bodies) {
        b->stepDelta_ = b->velocity * dt;
        if (b->stepDelta_ == Vector3(0.0f)) continue;
        Transform* t = b->transform();
        t->SetPosition(t->position() + b->stepDelta_);
    }
    // The colliders of moved bodies: place them at the end of the step, with the whole path in
    // their broadphase bounds, and remember where they came from for the sweep.
    for (ColliderProxy* p : colliders) {
        p->swept = false;
        if (!p->body || !p->inWorld) continue;
        Transform* t = p->owner->transform();
        if (t->version() == p->syncedVersion) continue;
        btTransform from = p->object.getWorldTransform();
        const btTransform* sweptFrom = p->group == GroupBodyTrigger ? &from : nullptr;
        if (t->version() == p->syncedVersion + 1 && p->body->stepDelta_ != Vector3(0.0f)) {
            // Nothing but its body's step moved it since the last sync (nothing else runs in
            // between): the same pose, shifted, with no transform to recompute.
            btTransform to(from.getBasis(), from.getOrigin() + ToBt(p->body->stepDelta_));
            p->object.setWorldTransform(to);
            p->syncedVersion = t->version();
            Place(*p, to, sweptFrom);
        } else {
            Sync(*p, false, sweptFrom);
        }
        if (!p->inWorld || p->group != GroupBodyTrigger) continue;
        // The bounds cover the whole path, so the broadphase finds all it passed; the sweep is
        // only needed when the step is long against the trigger's own size.
        btVector3 step = p->object.getWorldTransform().getOrigin() - from.getOrigin();
        btVector3 size = p->endMax - p->endMin;
        float length = step.length();
        float along = length > 0.0f ? (step.absolute() / length).dot(size) : 0.0f;
        if (length > kSweepShare * along && p->shape->isConvex()) {
            p->before = from;
            p->swept = true;
        }
    }
}

bool PhysicsWorld::Impl::Touching(btBroadphasePair& pair, btCollisionObject* o0, btCollisionObject* o1) {
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    const btTransform& t0 = o0->getWorldTransform();
    const btTransform& t1 = o1->getWorldTransform();
    if (s0->isConvex() && s1->isConvex())
        return ConvexTouch(static_cast<const btConvexShape*>(s0), t0, static_cast<const btConvexShape*>(s1),
                           t1);
    if (s0->isCompound() && s1->isConvex())
        return CompoundTouch(static_cast<const btCompoundShape*>(s0), t0,
                             static_cast<const btConvexShape*>(s1), t1);
    if (s1->isCompound() && s0->isConvex())
        return CompoundTouch(static_cast<const btCompoundShape*>(s1), t1,
                             static_cast<const btConvexShape*>(s0), t0);
    // Two compounds (a body carrying boxes against a building): Bullet's own pair algorithm.
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm)
        pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return false;
    TouchResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, world.getDispatchInfo(), &result);
    return result.touched;
}

float PhysicsWorld::Impl::SweptTouch(ColliderProxy& mover, ColliderProxy& other) {
    SweepFirst cb;
    btCollisionWorld::objectQuerySingle(static_cast<btConvexShape*>(mover.shape.get()), mover.before,
                                        mover.object.getWorldTransform(), &other.object, other.shape.get(),
                                        other.object.getWorldTransform(), cb, 0);
    return cb.hit ? cb.m_closestHitFraction : -1.0f;
}

void PhysicsWorld::Impl::FindTouches() {
    world.computeOverlappingPairs();
    touching.clear();
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    lastPairs = static_cast<size_t>(pairs.size());
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        ColliderProxy* p0 = ProxyOf(o0);
        ColliderProxy* p1 = ProxyOf(o1);
        Collider* a = p0->owner;
        Collider* b = p1->owner;
        if (b->instanceId() < a->instanceId()) std::swap(a, b);
        ColliderProxy* mover = p0->swept ? p0 : (p1->swept ? p1 : nullptr);
        bool touch;
        float when = 0.0f;
        if (!mover) {
            // The broadphase keeps pairs a little longer than their bounds overlap; skip those.
            touch =
                BoxesOverlap(p0->aabbMin, p0->aabbMax, p1->aabbMin, p1->aabbMax) && Touching(pair, o0, o1);
        } else {
            // A fast body: the sweep finds what it passed, and for a new touch when it got there,
            // so that it meets things in the order it reaches them within the step.
            ColliderProxy* other = mover == p0 ? p1 : p0;
            touch = BoxesOverlap(mover->endMin, mover->endMax, other->aabbMin, other->aabbMax) &&
                    Touching(pair, o0, o1);
            if (!(touch && triggers.WasTouching(a, b)) && PathMayMeet(*mover, *other)) {
                float f = SweptTouch(*mover, *other);
                if (f >= 0.0f) touch = true, when = f;
            }
        }
        if (!touch) continue;
        touching.push_back({a, b, when});
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (ColliderProxy* p : impl_->colliders) {
        impl_->RemoveFromWorld(*p);
        p->registered = false;
        p->body = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::instance();
    return e ? &e->GetOrAddSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::instance();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Register(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    if (p.registered) return;
    p.registered = true;
    p.body = impl_->ResolveBody(c);
    p.syncedVersion = ~uint64_t{0};
    impl_->colliders.push_back(&p);
    impl_->Sync(p, true);
    // Synced just now; from here on its walls' moves must show in the watched count.
    if (IsStaticSolid(*c)) c->transform()->WatchForPhysics();
}

void PhysicsWorld::Unregister(Collider* c) {
    ColliderProxy& p = *c->proxy_;
    if (!p.registered) return;
    p.registered = false;
    p.body = nullptr;
    p.swept = false;
    impl_->RemoveFromWorld(p);
    std::erase(impl_->colliders, &p);
    impl_->triggers.Forget(c, c->isBeingDestroyed());
}

void PhysicsWorld::ColliderDestroyed(Collider* c) {
    impl_->triggers.FlushExits(c);
}

void PhysicsWorld::Register(Rigidbody* body) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), body) != impl_->bodies.end()) return;
    impl_->bodies.push_back(body);
    std::vector<Collider*> below;
    body->gameObject()->GetComponentsInChildren<Collider>(below, false);
    for (Collider* c : below)
        if (c->proxy_->registered) {
            c->proxy_->body = impl_->ResolveBody(c);
            impl_->Sync(*c->proxy_, false);
        }
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    std::erase(impl_->bodies, body);
    std::vector<Collider*> below;
    body->gameObject()->GetComponentsInChildren<Collider>(below, true);
    for (Collider* c : below)
        if (c->proxy_->registered && c->proxy_->body == body) {
            c->proxy_->body = impl_->ResolveBody(c);
            impl_->Sync(*c->proxy_, false);
        }
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncColliders(true);
}

void PhysicsWorld::SyncStatic() {
    impl_->SyncColliders(false);
}

void PhysicsWorld::SyncCollider(Collider* c) {
    if (c->proxy_->registered) impl_->Sync(*c->proxy_, false);
}

void PhysicsWorld::FixedStep(float dt) {
    SyncTransforms();
    impl_->MoveBodies(dt);
    impl_->FindTouches();
    impl_->triggers.Step(impl_->touching);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir = Vec3::Normalize(direction);
    if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return false;
    float length =
        std::isfinite(maxDistance) ? std::min(maxDistance, Physics::MaxRayDistance) : Physics::MaxRayDistance;
    SyncTransforms();
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * length);
    RayNearest cb(from, to, layerMask, triggers == QueryTriggerInteraction::Collide);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = ProxyOf(cb.m_collisionObject)->owner;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = Vec3::Normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

bool PhysicsWorld::SweepCapsuleStatic(float radius, float halfHeight, const Vector3& from, const Vector3& to,
                                      float& fraction, Vector3& normal) {
    btVector3 a = ToBt(from), b = ToBt(to);
    btVector3 d = b - a;
    if (d.length2() < 1e-12f) return false;
    SyncStatic();
    btCapsuleShape capsule(radius, 2.0f * halfHeight);
    SweepWalls cb(d.normalized());
    impl_->world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), a),
                                 btTransform(btQuaternion::getIdentity(), b), cb);
    if (!cb.hasHit()) return false;
    fraction = cb.m_closestHitFraction;
    normal = Vec3::Normalize(FromBt(cb.normal));
    return true;
}

Vector3 PhysicsWorld::CapsulePenetration(float radius, float halfHeight, const Vector3& center) {
    SyncStatic();
    btCapsuleShape capsule(radius, 2.0f * halfHeight);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    PenetrationWalls cb(&probe);
    impl_->world.contactTest(&probe, cb);
    return FromBt(cb.total());
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    out.reserve(impl_->colliders.size());
    for (ColliderProxy* p : impl_->colliders) out.push_back(p->owner);
    return out;
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

size_t PhysicsWorld::pairCount() const {
    return impl_->lastPairs;
}

size_t PhysicsWorld::overlapCount() const {
    return impl_->triggers.overlapCount();
}

}  // namespace vantorel
