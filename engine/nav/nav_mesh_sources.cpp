/*
 * Reduces surfaces and static colliders to the plain geometry a bake takes. Collect first goes
 * through the surfaces, which give the ground triangles, their overall bounds and a combined layer
 * mask; the colliders are then filtered by those results, so the two loops can't be swapped. A
 * collider that passes becomes sets of eight world corners, and AddObstacle flattens each set into
 * a convex outline with a height span.
 */
#include "engine/nav/nav_mesh_sources.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"

namespace vantorel {
namespace {

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line: (0,0), (1,0),
// (1,1) gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The world corners of a box given in the collider object's local space.
void BoxCorners(const Transform* t, const Vector3& center, const Vector3& size, const Quaternion& rotation,
                std::vector<Vector3>& out) {
    // The low three bits of i choose the side on x, y and z, so i = 5 gives (0.5, -0.5, 0.5).
    // Corners are appended, so callers clear `out` first.
    for (int i = 0; i < 8; ++i) {
        Vector3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        out.push_back(t->TransformPoint(center + rotation * (c * size)));
    }
}

void AddObstacle(const std::vector<Vector3>& corners, std::vector<NavMeshObstacleShape>& out) {
    if (corners.empty()) return;
    NavMeshObstacleShape o;
    std::vector<Vector2> flat;
    o.minY = corners[0].y, o.maxY = corners[0].y;
    for (const Vector3& c : corners) {
        flat.emplace_back(c.x, c.z);
        o.minY = std::min(o.minY, c.y);
        o.maxY = std::max(o.maxY, c.y);
    }
    o.outline = NavMeshSources::ConvexHull(std::move(flat));
    // A box with no width seen from above leaves fewer than three hull points and adds no
    // obstacle.
    if (o.outline.size() >= 3) out.push_back(std::move(o));
}

}  // namespace

// Builds the hull as two chains over the sorted points, the lower from left to right and the upper
// back again. Points on a straight edge are dropped, so three points in a line come back as two.
std::vector<Vector2> NavMeshSources::ConvexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vector2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The bound t keeps this pass from popping points of the finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is cut off.
    hull.resize(k - 1);
    return hull;
}

NavMeshBuildInput NavMeshSources::Collect(const std::vector<NavMeshSurface*>& surfaces,
                                          const std::vector<Collider*>& colliders) {
    NavMeshBuildInput input;
    if (surfaces.empty()) return input;
    input.settings = surfaces.front()->settings;
    Vector3 lo(1e30f), hi(-1e30f);
    int mask = 0;
    for (NavMeshSurface* s : surfaces) {
        const Transform* t = s->transform();
        Vector3 h(s->size.x * 0.5f, 0.0f, s->size.z * 0.5f);
        Vector3 c[4] = {t->TransformPoint(s->center + Vector3(-h.x, 0, -h.z)),
                        t->TransformPoint(s->center + Vector3(-h.x, 0, h.z)),
                        t->TransformPoint(s->center + Vector3(h.x, 0, h.z)),
                        t->TransformPoint(s->center + Vector3(h.x, 0, -h.z))};
        // Two triangles wound so their normals face up.
        for (int i : {0, 1, 2, 0, 2, 3}) input.groundTriangles.push_back(c[i]);
        for (const Vector3& v : c) lo = glm::min(lo, v), hi = glm::max(hi, v);
        // The masks are merged, so a layer named by one surface blocks on all of them.
        mask |= s->layerMask;
    }
    const float reach = input.settings.agentHeight;
    std::vector<Vector3> corners;
    for (Collider* c : colliders) {
        if (c->isTrigger || !(c->isStatic || c->alwaysStatic())) continue;
        int layer = c->gameObject()->layer;
        // The range test comes first because shifting by a negative or too large layer is
        // undefined.
        if (layer < 0 || layer > 31 || !(mask & (1 << layer))) continue;
        Vector3 bmin, bmax;
        c->GetBounds(bmin, bmax);
        if (bmax.x < lo.x || bmin.x > hi.x || bmax.z < lo.z || bmin.z > hi.z) continue;
        // With an agentHeight of 2 and ground at 0, a slab whose underside is at 2.5 is skipped
        // and one at 1.8 is kept.
        if (bmax.y < lo.y - reach || bmin.y > hi.y + reach) continue;  // far below or above the ground
        const Transform* t = c->transform();
        if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            // Each box gets its own outline, so gaps between the boxes aren't filled by one shared
            // hull.
            for (const MeshCollider::Box& b : mesh->boxes()) {
                corners.clear();
                BoxCorners(t, c->center.value() + b.center, b.size, Quat::Euler(b.eulerAngles), corners);
                AddObstacle(corners, input.obstacles);
            }
        } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            corners.clear();
            BoxCorners(t, c->center, box->size, Quat::Identity(), corners);
            AddObstacle(corners, input.obstacles);
        } else {
            // Other static shapes block by their bounds.
            corners.clear();
            for (int i = 0; i < 8; ++i)
                corners.emplace_back((i & 1) ? bmax.x : bmin.x, (i & 2) ? bmax.y : bmin.y,
                                     (i & 4) ? bmax.z : bmin.z);
            AddObstacle(corners, input.obstacles);
        }
    }
    return input;
}

}  // namespace vantorel
