/*
 * Runs navigation at run time: it turns baked mesh data into a Detour mesh, query and crowd, and
 * carries positions between scene objects and that crowd. Surface changes only mark the mesh
 * dirty, and the next EnsureReady or scene load bakes it. Each frame AfterUpdate passes object
 * changes to the crowd, pins obstacles, steps the crowd and writes the results back, in that
 * order. Agents and obstacles hold an index into the crowd, where -1 means not placed. Replacing
 * the mesh or crowd resets these indices, and later passes place the objects again.
 */
#include "engine/nav/nav_mesh_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_baker.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_sources.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/physics_world.h"

namespace vantorel {
namespace {

// Size of the query's search node pool; a findPath that runs out of nodes returns a partial path.
constexpr int kQueryNodes = 2048;
// Bounds both the polygons and the corners of one CalculatePath result.
constexpr int kMaxPathPolys = 256;
// Corners looked at when measuring an agent's remaining distance; beyond them the rest is
// estimated as a straight line.
constexpr int kMaxCorners = 32;
// The crowd is initialised with this radius and derives its proximity grid and placement search
// box from it.
constexpr float kMaxAgentRadius = 3.0f;
// A new destination this close to the old one moves the end of the current path instead of
// planning a new one (a zombie chasing the player sends a fresh target every step).
constexpr float kRetargetRange = 1.0f;

// Detour objects come from Detour's own allocator, so the unique_ptrs must release them through
// the matching dtFree function and not through delete.
struct DtFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

Vector3 FromDt(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}

void ToDt(const Vector3& v, float* out) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// True while the crowd is still working out a path. The none, failed, valid and velocity states
// are not pending.
bool PendingState(unsigned char s) {
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Owns the Detour objects and the lists of registered components. The components are borrowed
// pointers: they must unregister before they are destroyed, because rebuilding or clearing writes
// to each one in the lists.
struct NavMeshSystem::Impl {
    bool LoadMesh(std::shared_ptr<const NavMeshData> baked);
    void ClearMesh();
    void BuildCrowd(int capacity);
    bool Nearest(const Vector3& p, const Vector3& halfExtents, dtPolyRef& ref, Vector3& out) const;
    // Nearest mesh point, looking farther and farther out (a destination inside a building).
    bool NearestAnywhere(const Vector3& p, dtPolyRef& ref, Vector3& out) const;
    // NearestAnywhere for an agent's destination: the same point again, on the same mesh, gives
    // the same answer, so an agent sent where it is already going asks the mesh only once.
    bool NearestDestination(NavMeshAgent* a, const Vector3& p, dtPolyRef& ref, Vector3& out);
    dtCrowdAgentParams ParamsOf(const NavMeshAgent* a) const;
    bool Place(NavMeshAgent* a);
    void Request(NavMeshAgent* a);
    void SyncIn(NavMeshAgent* a);
    void SyncOut(NavMeshAgent* a, float dt);
    void PlaceObstacle(NavMeshObstacle* o, float dt);
    const dtCrowdAgent* AgentOf(const NavMeshAgent* a) const {
        return crowd && a->crowdIndex_ >= 0 ? crowd->getAgent(a->crowdIndex_) : nullptr;
    }

    std::vector<NavMeshSurface*> surfaces;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    // Set when a surface registers or unregisters. Nothing here sets it for a moved collider, so
    // such a change needs an explicit Bake.
    bool dirty = false;
    uint64_t meshGeneration = 1;  // goes up whenever the mesh is loaded or dropped
    // Kept beside the Detour mesh for its bounds, which limit the search in NearestAnywhere.
    std::shared_ptr<const NavMeshData> data;
    // The query and the crowd hold pointers to the mesh. Members are destroyed in reverse order,
    // so the mesh has to stay declared before both.
    std::unique_ptr<dtNavMesh, DtFree> mesh;
    std::unique_ptr<dtNavMeshQuery, DtFree> query;
    std::unique_ptr<dtCrowd, DtFree> crowd;
    // Not reset by ClearMesh, so a crowd that has grown keeps its size when the next mesh is
    // loaded.
    int capacity = 0;
    dtQueryFilter filter;
    // The polygon and velocity an obstacle is put back to after each crowd step; its position is
    // in the obstacle's `placed_`.
    struct Pinned {
        dtPolyRef ref = 0;
        Vector3 velocity{0.0f};
    };
    std::vector<Pinned> pinned;  // by obstacle, parallel to `obstacles`
    // The nearest mesh point to the last path end asked for: a path asked for again and again
    // towards one goal (a player steering at a target) looks the goal up once per mesh.
    struct PathEnd {
        // Zero never matches, since meshGeneration starts at 1, so the first lookup always goes to
        // the mesh.
        uint64_t generation = 0;
        Vector3 asked{0.0f};
        Vector3 extents{0.0f};
        bool found = false;
        dtPolyRef ref = 0;
        Vector3 point{0.0f};
    } pathEnd;
    bool NearestPathEnd(const Vector3& p, const Vector3& halfExtents, dtPolyRef& ref, Vector3& out);
};

// Replaces the current mesh with a baked one. The old mesh goes first, so a failure here leaves no
// mesh at all rather than the previous one.
bool NavMeshSystem::Impl::LoadMesh(std::shared_ptr<const NavMeshData> baked) {
    ClearMesh();
    ++meshGeneration;
    std::unique_ptr<dtNavMesh, DtFree> m(dtAllocNavMesh());
    // Detour takes ownership of the tile memory it is given (DT_TILE_FREE_DATA) and writes links
    // into it, while the baked data is const and shared. Hence a private copy from Detour's
    // allocator.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(baked->tile.size()), DT_ALLOC_PERM));
    std::memcpy(copy, baked->tile.data(), baked->tile.size());
    if (!m || dtStatusFailed(m->init(copy, static_cast<int>(baked->tile.size()), DT_TILE_FREE_DATA))) {
        if (!m) dtFree(copy);
        Log::Warning("Nav mesh could not be loaded");
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, DtFree> q(dtAllocNavMeshQuery());
    if (!q || dtStatusFailed(q->init(m.get(), kQueryNodes))) {
        Log::Warning("Nav mesh query could not be made");
        return false;
    }
    // The members are set only once both objects have initialised. The query keeps its raw mesh
    // pointer, which stays good because moving a unique_ptr does not move the mesh.
    mesh = std::move(m);
    query = std::move(q);
    data = std::move(baked);
    // The first crowd has room for 64; a reload keeps any larger capacity reached before.
    BuildCrowd(std::max(capacity, 64));
    return true;
}

// Drops the mesh and all that depends on it. Raising the generation makes every remembered lookup
// stale, because its polygon refs belong to the old mesh.
void NavMeshSystem::Impl::ClearMesh() {
    ++meshGeneration;
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    for (NavMeshObstacle* o : obstacles) o->crowdIndex_ = -1;
    // Users before the used: crowd and query point into the mesh.
    crowd.reset();
    query.reset();
    mesh.reset();
    data.reset();
}

// Makes an empty crowd for `cap` agents on the current mesh. All old indices are dropped first,
// since they refer to slots of the crowd being freed. Agents are placed again here, obstacles only
// when PlaceObstacle next runs for them. On failure `crowd` is null, which callers have to check.
void NavMeshSystem::Impl::BuildCrowd(int cap) {
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    for (NavMeshObstacle* o : obstacles) o->crowdIndex_ = -1;
    crowd.reset(dtAllocCrowd());
    capacity = cap;
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, mesh.get())) {
        Log::Warning("Navigation crowd of {} agents could not be made", capacity);
        crowd.reset();
        return;
    }
    // Avoidance quality levels Low, Medium, Good and High (0..3).
    const unsigned char shapes[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        // Starts from set 0 to keep the library's values for the other fields. The first pass
        // changes set 0 itself, but every pass overwrites the same four fields, so nothing leaks
        // from one level to the next.
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = shapes[i][0];
        p.adaptiveRings = shapes[i][1];
        p.adaptiveDepth = shapes[i][2];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    for (NavMeshAgent* a : agents) Place(a);
}

// Finds the closest mesh point among polygons touching the box `p` ± `halfExtents`. On failure
// `out` is left untouched, so callers must go by the return value.
bool NavMeshSystem::Impl::Nearest(const Vector3& p, const Vector3& halfExtents, dtPolyRef& ref,
                                  Vector3& out) const {
    if (!query) return false;
    float c[3], e[3], n[3];
    ToDt(p, c);
    ToDt(halfExtents, e);
    ref = 0;
    // Detour reports success with a zero ref when the box holds no polygon, so both have to be
    // tested.
    if (dtStatusFailed(query->findNearestPoly(c, e, &filter, &ref, n)) || !ref) return false;
    out = FromDt(n);
    return true;
}

// Nearest with a memory of one entry. Failures are remembered too, so a goal off the mesh is not
// searched for again until the point, the box or the mesh changes.
bool NavMeshSystem::Impl::NearestPathEnd(const Vector3& p, const Vector3& halfExtents, dtPolyRef& ref,
                                         Vector3& out) {
    // The very same bits: the lookup is a function of the point on one mesh and filter.
    if (pathEnd.generation == meshGeneration && std::memcmp(&pathEnd.asked, &p, sizeof p) == 0 &&
        std::memcmp(&pathEnd.extents, &halfExtents, sizeof halfExtents) == 0) {
        ref = pathEnd.ref;
        out = pathEnd.point;
        return pathEnd.found;
    }
    pathEnd.found = Nearest(p, halfExtents, ref, out);
    pathEnd.generation = meshGeneration;
    pathEnd.asked = p;
    pathEnd.extents = halfExtents;
    pathEnd.ref = pathEnd.found ? ref : 0;
    pathEnd.point = pathEnd.found ? out : Vector3(0.0f);
    return pathEnd.found;
}

// Widens the box until something is found or it reaches `limit`, which covers the mesh's larger
// side plus the height of `p` above or below its base. For a flat 50 by 50 mesh and a point at
// ground level the half extents are 2, 8, 32 and then 50. Starting small keeps the usual lookup
// cheap.
bool NavMeshSystem::Impl::NearestAnywhere(const Vector3& p, dtPolyRef& ref, Vector3& out) const {
    if (!data) return false;
    Vector3 span = data->boundsMax - data->boundsMin;
    float limit = std::max({span.x, span.z, 1.0f}) + std::abs(p.y - data->boundsMin.y);
    for (float r = 2.0f;; r *= 4.0f) {
        float e = std::min(r, limit);
        // At least 4 up and down, so the first narrow box still reaches ground somewhat above or
        // below the point.
        if (Nearest(p, Vector3(e, std::max(e, 4.0f), e), ref, out)) return true;
        if (e >= limit) return false;
    }
}

// The memory lives in the agent, so agents with different goals do not push out each other's
// entry. A changed meshGeneration makes it stale, as its ref is valid on one mesh only.
bool NavMeshSystem::Impl::NearestDestination(NavMeshAgent* a, const Vector3& p, dtPolyRef& ref,
                                             Vector3& out) {
    NavMeshAgent::Nearest& memo = a->nearest_;
    if (memo.generation == meshGeneration && memo.asked == p) {
        ref = static_cast<dtPolyRef>(memo.ref);
        out = memo.point;
        return memo.found;
    }
    memo.found = NearestAnywhere(p, ref, out);
    memo.generation = meshGeneration;
    memo.asked = p;
    memo.ref = memo.found ? ref : 0;
    memo.point = memo.found ? out : Vector3(0.0f);
    return memo.found;
}

// Builds the crowd's parameters from the agent's fields and its object's scale. A mirrored
// (negative) scale counts as positive, and the radius takes the larger horizontal scale: radius
// 0.5 at scale (2, 1, 3) gives 1.5, a collision range of 18 and an optimisation range of 45.
dtCrowdAgentParams NavMeshSystem::Impl::ParamsOf(const NavMeshAgent* a) const {
    Vector3 s = glm::abs(a->transform()->lossyScale());
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a->radius * std::max(s.x, s.z));
    p.height = std::max(0.01f, a->height * s.y);
    p.maxAcceleration = std::max(0.0f, a->acceleration);
    p.maxSpeed = std::max(0.0f, a->speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a->obstacleAvoidanceType != ObstacleAvoidanceType::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // The crowd's parameter sets are numbered from 0, so value 1 picks the first set made in
        // BuildCrowd and 4 the last.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a->obstacleAvoidanceType) - 1);
    }
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

// Puts an agent into the crowd at its object's position. False while no mesh is near it.
bool NavMeshSystem::Impl::Place(NavMeshAgent* a) {
    if (!crowd) return false;
    Transform* t = a->transform();
    // The crowd works with the point on the ground; the object sits `baseOffset` above it. SyncOut
    // adds the offset back.
    Vector3 at = t->position() - Vector3(0, a->baseOffset, 0);
    dtPolyRef ref;
    Vector3 point;
    // Reaches 5 units sideways, so an agent a little off the mesh is still taken in, at the
    // nearest mesh point.
    if (!Nearest(at, Vector3(5.0f, 2.0f + a->height, 5.0f), ref, point)) return false;
    dtCrowdAgentParams params = ParamsOf(a);
    float pos[3];
    ToDt(point, pos);
    int idx = crowd->addAgent(pos, &params);
    // The crowd is full. Its capacity is fixed at init, so it is replaced by one twice the size,
    // which changes the indices of the other agents as well.
    if (idx < 0) {
        BuildCrowd(capacity * 2);  // places every agent, this one included
        return a->crowdIndex_ >= 0;
    }
    a->crowdIndex_ = idx;
    a->warnedOffMesh_ = false;
    // Records what the crowd has just been given, so the next SyncIn sends only real changes.
    // SyncIn compares the first five entries.
    float* applied = a->appliedParams_;
    applied[0] = params.maxSpeed, applied[1] = params.maxAcceleration, applied[2] = params.radius;
    applied[3] = params.height, applied[4] = static_cast<float>(a->obstacleAvoidanceType), applied[5] = 0;
    a->written_ = t->position();
    a->writtenVersion_ = t->version();
    // A new crowd agent has no target and stands still, so a stopped agent needs no further call
    // here.
    a->appliedStopped_ = a->isStopped;
    // Resumes the journey after a rebuild, a teleport or a late placement; the destination lives
    // in the agent, not in the crowd.
    if (a->hasDestination_ && !a->arrived_) Request(a);
    return true;
}

// Passes the agent's destination to the crowd at the lowest cost that works: nothing for an
// unchanged target, a moved path end for a near one, a new plan otherwise. For a stopped or
// unplaced agent it does nothing; SyncIn or Place calls it again later.
void NavMeshSystem::Impl::Request(NavMeshAgent* a) {
    if (!crowd || a->crowdIndex_ < 0 || !a->hasDestination_ || a->isStopped) return;
    dtPolyRef ref;
    Vector3 point;
    if (!NearestDestination(a, a->destination_, ref, point)) return;
    dtCrowdAgent* ag = crowd->getEditableAgent(a->crowdIndex_);
    Vector3 current = FromDt(ag->targetPos);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID || PendingState(ag->targetState)) {
        if (Vec3::Distance(point, current) < 1e-4f) return;  // the same target again
        // A partial path ends short of its target, so moving its end would not lead to the new
        // point; it is planned afresh.
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
            Vec3::Distance(point, current) < kRetargetRange) {
            float p[3];
            ToDt(point, p);
            // moveTargetPosition slides the end along the mesh and stops at walls. If a wall lies
            // between the old and new target, the end comes out more than 0.01 away and the full
            // request below takes over.
            if (ag->corridor.moveTargetPosition(p, query.get(), &filter) &&
                Vec3::Distance(FromDt(ag->corridor.getTarget()), point) < 0.01f) {
                // The crowd's own record of the target has to follow the corridor, or the next
                // Request would compare with the old point.
                dtVcopy(ag->targetPos, ag->corridor.getTarget());
                ag->targetRef = ag->corridor.getLastPoly();
                return;
            }
        }
    }
    float p[3];
    ToDt(point, p);
    crowd->requestMoveTarget(a->crowdIndex_, ref, p);
}

// Carries changes made by game code since the last frame into the crowd: placement, teleports,
// parameters and stopping. It must run before the crowd is stepped.
void NavMeshSystem::Impl::SyncIn(NavMeshAgent* a) {
    // Tried again every frame, so an agent joins once it comes near the mesh. The warning appears
    // once, until a successful Place rearms it.
    if (a->crowdIndex_ < 0 && !Place(a)) {
        if (!a->warnedOffMesh_ && crowd)
            Log::Warning("Navigation agent '{}' is too far from the nav mesh to be placed",
                         a->gameObject()->name);
        a->warnedOffMesh_ = true;
        return;
    }
    Transform* t = a->transform();
    // The cheap version test comes first. With updatePosition off, moves of the object do not
    // affect the crowd agent.
    if (a->updatePosition && t->version() != a->writtenVersion_) {
        Vector3 now = t->position();
        // Our own turning changes the version too; only a real move takes the agent along.
        if (HorizontalDistance(now, a->written_) > 1e-3f || std::abs(now.y - a->written_.y) > 0.5f) {
            // The agent is taken out and put in again, because its corridor starts at the old
            // place. Smaller changes are ignored: an object lifted by 0.3 is set back to its crowd
            // height by SyncOut.
            crowd->removeAgent(a->crowdIndex_);
            a->crowdIndex_ = -1;
            if (!Place(a)) return;
        }
        a->written_ = t->position();
        a->writtenVersion_ = t->version();
    }
    dtCrowdAgentParams params = ParamsOf(a);
    float* applied = a->appliedParams_;
    float want[5] = {params.maxSpeed, params.maxAcceleration, params.radius, params.height,
                     static_cast<float>(a->obstacleAvoidanceType)};
    if (!std::equal(want, want + 5, applied)) {
        crowd->updateAgentParameters(a->crowdIndex_, &params);
        std::copy(want, want + 5, applied);
    }
    if (a->isStopped != a->appliedStopped_) {
        a->appliedStopped_ = a->isStopped;
        if (a->isStopped) {
            // A zero velocity request replaces the path target, so the agent brakes. On resuming,
            // its state is neither valid nor pending, and Request plans a new path.
            float zero[3] = {0, 0, 0};
            crowd->requestMoveVelocity(a->crowdIndex_, zero);
        } else if (a->hasDestination_ && !a->arrived_) {
            Request(a);
        } else {
            // Without a destination the zero velocity request still has to be cleared.
            crowd->resetMoveTarget(a->crowdIndex_);
        }
    }
}

// Writes the crowd's result to the object: position, a turn towards the direction of travel, and
// arrival. Below a horizontal speed of 0.05 the object keeps its facing, as the direction of so
// small a velocity is mostly noise.
void NavMeshSystem::Impl::SyncOut(NavMeshAgent* a, float dt) {
    if (a->crowdIndex_ < 0) return;
    const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
    Transform* t = a->transform();
    Vector3 v = FromDt(ag->vel);
    const bool turn = a->updateRotation && std::hypot(v.x, v.z) > 0.05f;
    // The object's world rotation does not depend on its position: read before the move, it is
    // usually still cached, where after the move it would be worked out again.
    const Quaternion facing = turn ? t->rotation() : Quaternion(1, 0, 0, 0);
    if (a->updatePosition) t->SetPosition(FromDt(ag->npos) + Vector3(0, a->baseOffset, 0));
    if (turn) {
        float yaw = Quat::ToEuler(facing).y;
        // Yaw 0 looks along +z, hence x before z: moving along +x gives 90 degrees. With
        // angularSpeed 120 and a dt of 0.05 the object turns at most 6 degrees towards it, and
        // pitch and roll are set to zero.
        float target = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
        t->SetRotation(Quat::Euler(0, Mathf::MoveTowardsAngle(yaw, target, a->angularSpeed * dt), 0));
    }
    // Remembered after our own writes, so the next SyncIn sees only changes made by others.
    a->written_ = t->position();
    a->writtenVersion_ = t->version();
    // Stop inside the stopping distance, as the agent's owner asked.
    if (a->stoppingDistance > 0.0f && a->hasDestination_ && !a->arrived_ &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
        (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // Length along the corners, not the direct distance: 3 to a bend and 1 more to the end
        // gives 4. The crowd keeps just the next few corners, so the sum counts only when the last
        // one is the path's end.
        float left = 0.0f;
        Vector3 from = FromDt(ag->npos);
        for (int i = 0; i < ag->ncorners; ++i) {
            Vector3 c = FromDt(&ag->cornerVerts[i * 3]);
            left += Vec3::Distance(from, c);
            from = c;
        }
        if (left <= a->stoppingDistance) {
            crowd->resetMoveTarget(a->crowdIndex_);
            // Keeps Place and SyncIn from requesting the same destination again; SetDestination
            // clears it.
            a->arrived_ = true;
        }
    }
}

// Keeps an obstacle in the crowd as an agent that does not steer itself, so that others avoid it.
// `o` must be registered, as its index also selects its entry in `pinned`.
void NavMeshSystem::Impl::PlaceObstacle(NavMeshObstacle* o, float dt) {
    size_t i = static_cast<size_t>(std::find(obstacles.begin(), obstacles.end(), o) - obstacles.begin());
    NavMeshAgent* agent = o->GetComponent<NavMeshAgent>();
    bool covered = agent && agent->isActiveAndEnabled();
    // An enabled agent on the same object already stands in the crowd; a second body at the same
    // spot would get in its way.
    if (covered) {
        if (o->crowdIndex_ >= 0) crowd->removeAgent(o->crowdIndex_);
        o->crowdIndex_ = -1;
        return;
    }
    Transform* t = o->transform();
    if (o->crowdIndex_ >= 0 && t->version() == o->placedVersion_ && o->size == o->placedSize_ &&
        o->center == o->placedCenter_) {
        pinned[i].velocity = Vector3(0.0f);  // standing still: nothing to redo
        return;
    }
    Vector3 s = glm::abs(t->lossyScale());
    Vector3 at = t->TransformPoint(o->center);
    // The crowd knows only round bodies, so the longer side of the footprint sets the radius: 2 by
    // 4 at scale 1 gives 2.
    float radius = std::max(0.01f, 0.5f * std::max(o->size.x * s.x, o->size.z * s.z));
    dtPolyRef ref;
    Vector3 point;
    if (!Nearest(at, Vector3(radius + 1.0f, 2.0f + o->size.y * s.y, radius + 1.0f), ref, point)) {
        if (o->crowdIndex_ >= 0) crowd->removeAgent(o->crowdIndex_);
        o->crowdIndex_ = -1;
        return;
    }
    // Speed and acceleration stay zero and no steering flags are set, so the crowd gives it no
    // motion of its own.
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = std::max(0.01f, o->size.y * s.y);
    p.collisionQueryRange = radius;
    p.pathOptimizationRange = radius;
    p.updateFlags = 0;
    float pos[3];
    ToDt(point, pos);
    if (o->crowdIndex_ < 0) {
        o->crowdIndex_ = crowd->addAgent(pos, &p);
        if (o->crowdIndex_ < 0) {
            // The rebuild clears the indices of the other obstacles too; they are skipped in this
            // frame's steps unless their turn is still to come.
            BuildCrowd(capacity * 2);
            o->crowdIndex_ = crowd ? crowd->addAgent(pos, &p) : -1;
            if (o->crowdIndex_ < 0) return;
        }
        pinned[i].velocity = Vector3(0.0f);
    } else {
        crowd->updateAgentParameters(o->crowdIndex_, &p);
        // Tells the others how fast the obstacle moves so they can steer ahead of it: 0.2 units in
        // 0.1 s gives 2 per second. It needs the old `placed_`, so that is overwritten only
        // afterwards.
        pinned[i].velocity = dt > 0.0f ? (point - o->placed_) / dt : Vector3(0.0f);
    }
    o->placed_ = point;
    o->placedVersion_ = t->version();
    o->placedSize_ = o->size;
    o->placedCenter_ = o->center;
    pinned[i].ref = ref;
    dtCrowdAgent* ag = crowd->getEditableAgent(o->crowdIndex_);
    // Corridor and position have to change together, because the corridor's first polygon must be
    // the one under the agent.
    ag->corridor.reset(ref, pos);
    dtVcopy(ag->npos, pos);
    ToDt(pinned[i].velocity, ag->vel);
    dtVset(ag->dvel, 0, 0, 0);
}

NavMeshSystem::NavMeshSystem() : impl_(std::make_unique<Impl>()) {}

NavMeshSystem::~NavMeshSystem() {
    impl_->ClearMesh();
}

// Creates the system on first use, whereas Find returns only an existing one. Both give null when
// there is no engine.
NavMeshSystem* NavMeshSystem::Get() {
    Engine* e = Engine::instance();
    return e ? &e->GetOrAddSystem<NavMeshSystem>() : nullptr;
}

NavMeshSystem* NavMeshSystem::Find() {
    Engine* e = Engine::instance();
    return e ? e->GetSystem<NavMeshSystem>() : nullptr;
}

// Only marks the mesh dirty, so several surfaces enabled together cost one bake.
void NavMeshSystem::Register(NavMeshSurface* s) {
    if (std::find(impl_->surfaces.begin(), impl_->surfaces.end(), s) == impl_->surfaces.end())
        impl_->surfaces.push_back(s);
    impl_->dirty = true;
}

void NavMeshSystem::Unregister(NavMeshSurface* s) {
    std::erase(impl_->surfaces, s);
    impl_->dirty = true;
}

void NavMeshSystem::Register(NavMeshAgent* a) {
    if (std::find(impl_->agents.begin(), impl_->agents.end(), a) != impl_->agents.end()) return;
    // Listed before Place, because a full crowd makes Place rebuild, and the rebuild places only
    // listed agents.
    impl_->agents.push_back(a);
    a->crowdIndex_ = -1;
    // Cleared before Place, which would otherwise head for a destination from before the agent was
    // switched off.
    a->hasDestination_ = false;
    a->arrived_ = false;
    // May fail when no mesh exists yet; SyncIn tries again each frame.
    impl_->Place(a);
}

void NavMeshSystem::Unregister(NavMeshAgent* a) {
    if (impl_->crowd && a->crowdIndex_ >= 0) impl_->crowd->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
    std::erase(impl_->agents, a);
}

void NavMeshSystem::Register(NavMeshObstacle* o) {
    if (std::find(impl_->obstacles.begin(), impl_->obstacles.end(), o) != impl_->obstacles.end()) return;
    impl_->obstacles.push_back(o);
    // Keeps `pinned` parallel to `obstacles`. The crowd agent itself is made in the next
    // AfterUpdate.
    impl_->pinned.emplace_back();
    o->crowdIndex_ = -1;
}

void NavMeshSystem::Unregister(NavMeshObstacle* o) {
    auto it = std::find(impl_->obstacles.begin(), impl_->obstacles.end(), o);
    if (it == impl_->obstacles.end()) return;
    if (impl_->crowd && o->crowdIndex_ >= 0) impl_->crowd->removeAgent(o->crowdIndex_);
    o->crowdIndex_ = -1;
    // The index comes from `it`, so this has to happen before the erase below invalidates it.
    impl_->pinned.erase(impl_->pinned.begin() + (it - impl_->obstacles.begin()));
    impl_->obstacles.erase(it);
}

bool NavMeshSystem::Bake() {
    // Cleared even if the bake fails, so EnsureReady does not repeat a failing bake every frame;
    // the next surface change or a direct call tries again.
    impl_->dirty = false;
    std::vector<NavMeshSurface*> enabled;
    for (NavMeshSurface* s : impl_->surfaces)
        if (s->isActiveAndEnabled()) enabled.push_back(s);
    if (enabled.empty()) {
        impl_->ClearMesh();
        return false;
    }
    std::vector<Collider*> colliders;
    if (PhysicsWorld* w = PhysicsWorld::Find()) {
        // Brings the colliders up to date with their objects before their footprints are read.
        w->SyncTransforms();
        colliders = w->colliders();
    }
    NavMeshBuildInput input = NavMeshSources::Collect(enabled, colliders);
    std::string error;
    std::shared_ptr<const NavMeshData> baked = NavMeshBaker::Bake(input, &error);
    if (!baked) {
        Log::Warning("Nav mesh of '{}' not baked: {}", enabled.front()->gameObject()->name, error);
        impl_->ClearMesh();
        return false;
    }
    return impl_->LoadMesh(std::move(baked));
}

bool NavMeshSystem::EnsureReady() {
    if (impl_->dirty) Bake();
    return impl_->mesh != nullptr;
}

const NavMeshData* NavMeshSystem::data() const {
    return impl_->data.get();
}

void NavMeshSystem::OnSceneLoaded(Scene&) {
    if (impl_->dirty) Bake();
}

void NavMeshSystem::AfterUpdate(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(dt > 0.0f)) return;
    if (!EnsureReady() || !impl_->crowd) return;
    Impl& m = *impl_;
    for (size_t i = 0; i < m.agents.size(); ++i) m.SyncIn(m.agents[i]);
    // Placing agents may have rebuilt the crowd, and a failed rebuild leaves none.
    if (!m.crowd) return;
    for (NavMeshObstacle* o : m.obstacles) m.PlaceObstacle(o, dt);
    // A dt of 0.12 gives 3 steps of 0.04, and a dt of 1 gives 8 of 0.05. The small subtraction
    // keeps rounding from adding a step when dt is an exact multiple of the slice.
    int steps = std::min(kMaxSubsteps, static_cast<int>(std::ceil(dt / kMaxSubstep - 1e-4f)));
    steps = std::max(steps, 1);
    float h = std::min(dt / static_cast<float>(steps), kMaxSubstep);
    for (int s = 0; s < steps; ++s) {
        m.crowd->update(h, nullptr);
        // Obstacles stand where their objects are; the crowd's pushing does not move them.
        for (size_t i = 0; i < m.obstacles.size(); ++i) {
            NavMeshObstacle* o = m.obstacles[i];
            if (o->crowdIndex_ < 0) continue;
            dtCrowdAgent* ag = m.crowd->getEditableAgent(o->crowdIndex_);
            float pos[3];
            ToDt(o->placed_, pos);
            // Repeated after every slice, since the next one starts from these values.
            ag->corridor.reset(m.pinned[i].ref, pos);
            dtVcopy(ag->npos, pos);
            ToDt(m.pinned[i].velocity, ag->vel);
        }
    }
    for (size_t i = 0; i < m.agents.size(); ++i) m.SyncOut(m.agents[i], dt);
}

// Searches a cube and then checks the true distance, as the cube's corners lie farther out: with
// maxDistance 1, a point 0.9 away on both x and z is 1.27 off and is refused.
bool NavMeshSystem::SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    if (!EnsureReady() || !(maxDistance > 0.0f)) return false;
    dtPolyRef ref;
    Vector3 point;
    if (!impl_->Nearest(source, Vector3(maxDistance), ref, point)) return false;
    float d = Vec3::Distance(source, point);
    if (d > maxDistance) return false;
    hit.position = point;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Plans a path at once, without the crowd. Both ends must lie within 2 units sideways and 4 in
// height of the mesh; otherwise it returns false with an empty path.
bool NavMeshSystem::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    path = NavMeshPath{};
    if (!EnsureReady()) return false;
    const Vector3 ext(2.0f, 4.0f, 2.0f);
    dtPolyRef startRef, endRef;
    Vector3 start, end;
    if (!impl_->Nearest(source, ext, startRef, start) || !impl_->NearestPathEnd(target, ext, endRef, end))
        return false;
    float s[3], e[3];
    ToDt(start, s);
    ToDt(end, e);
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus st =
        impl_->query->findPath(startRef, endRef, s, e, &impl_->filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    bool partial = polys[npolys - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    // The polygons stop short of the goal, so the end point moves to the spot on the last polygon
    // closest to it, and the corners lead there.
    if (polys[npolys - 1] != endRef) impl_->query->closestPointOnPoly(polys[npolys - 1], e, e, nullptr);
    float corners[kMaxPathPolys * 3];
    int ncorners = 0;
    impl_->query->findStraightPath(s, e, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxPathPolys);
    if (ncorners == 0) return false;
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(FromDt(&corners[i * 3]));
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

// Refuses a target with no mesh to be found around it and then keeps the old destination. Without
// a mesh any target is accepted and is looked up once the agent is placed.
bool NavMeshSystem::SetDestination(NavMeshAgent* a, const Vector3& target) {
    if (impl_->mesh) {
        dtPolyRef ref;
        Vector3 point;
        if (!impl_->NearestDestination(a, target, ref, point)) return false;
    }
    // The raw target is stored rather than the mesh point, so it can be looked up afresh on a
    // later mesh.
    a->destination_ = target;
    a->hasDestination_ = true;
    a->arrived_ = false;
    impl_->Request(a);
    return true;
}

// Looks for the mesh first, so a failed search leaves the agent where it was. The object must move
// before Place, which reads its position from the transform; Place also takes up an unfinished
// destination again.
bool NavMeshSystem::Warp(NavMeshAgent* a, const Vector3& position) {
    if (!EnsureReady()) return false;
    dtPolyRef ref;
    Vector3 point;
    if (!impl_->Nearest(position - Vector3(0, a->baseOffset, 0), Vector3(5.0f, 2.0f + a->height, 5.0f), ref,
                        point))
        return false;
    if (impl_->crowd && a->crowdIndex_ >= 0) impl_->crowd->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
    a->transform()->SetPosition(point + Vector3(0, a->baseOffset, 0));
    return impl_->Place(a);
}

void NavMeshSystem::ResetPath(NavMeshAgent* a) {
    a->hasDestination_ = false;
    a->arrived_ = false;
    if (impl_->crowd && a->crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(a->crowdIndex_);
}

bool NavMeshSystem::AgentHasPath(const NavMeshAgent* a) const {
    const dtCrowdAgent* ag = impl_->AgentOf(a);
    return ag && a->hasDestination_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// An agent with a destination but no place in the crowd counts as pending, so
// AgentRemainingDistance reports Infinity for it rather than 0.
bool NavMeshSystem::AgentPathPending(const NavMeshAgent* a) const {
    if (!a->hasDestination_ || a->arrived_) return false;
    const dtCrowdAgent* ag = impl_->AgentOf(a);
    return !ag || PendingState(ag->targetState);
}

bool NavMeshSystem::AgentOnMesh(const NavMeshAgent* a) const {
    const dtCrowdAgent* ag = impl_->AgentOf(a);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

// The desired velocity is the one the crowd chose after avoidance; the other is the actual one,
// limited by acceleration.
Vector3 NavMeshSystem::AgentVelocity(const NavMeshAgent* a, bool desired) const {
    const dtCrowdAgent* ag = impl_->AgentOf(a);
    return ag ? FromDt(desired ? ag->nvel : ag->vel) : Vector3(0.0f);
}

// Measures along the path's corners. A stopped agent has no valid target in the crowd and gets 0,
// just like one that has arrived, so 0 alone does not prove arrival.
float NavMeshSystem::AgentRemainingDistance(const NavMeshAgent* a) const {
    if (!a->hasDestination_ || a->arrived_) return 0.0f;
    if (AgentPathPending(a)) return NavMeshAgent::Infinity;
    if (!impl_->crowd || a->crowdIndex_ < 0) return 0.0f;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a->crowdIndex_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, impl_->query.get(), &impl_->filter);
    Vector3 from = FromDt(ag->npos);
    float left = 0.0f;
    for (int i = 0; i < n; ++i) {
        Vector3 c = FromDt(&verts[i * 3]);
        left += Vec3::Distance(from, c);
        from = c;
    }
    // More corners remain than were fetched; the straight line to the target makes the result a
    // lower estimate.
    if (n == kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END))
        left += Vec3::Distance(from, FromDt(ag->targetPos));
    return left;
}

size_t NavMeshSystem::agentCount() const {
    return impl_->agents.size();
}

}  // namespace vantorel
