#pragma once

#include <limits>

#include "engine/core/ray.h"
#include "engine/core/types.h"

namespace vantorel {

class Collider;

// The nearest thing a ray met.
struct RaycastHit {
    Collider* collider = nullptr;  // valid within the calling function only
    Vector3 point{0.0f};           // world position of the hit
    Vector3 normal{0.0f};          // surface normal there, unit length
    float distance = 0.0f;         // from the ray's origin, units
};

enum class QueryTriggerInteraction { Collide, Ignore };

// Static queries against the physics world of the running engine.
class Physics {
  public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    // Casts of unlimited length stop here (units): far beyond any arena.
    static constexpr float MaxRayDistance = 10000.0f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider on a layer of `layerMask` (bit 1 << layer) that the ray from `origin`
    // along `direction` meets within `maxDistance`. Triggers count unless told to be ignored, as
    // in the engine the game was designed for. A zero direction meets nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The same along a ray (a camera's ray through a screen point).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }

    // Brings every collider up to its object's current transform (the physics step and the
    // queries do this themselves; for code that moved things and checks bounds at once).
    static void SyncTransforms();
};

}  // namespace vantorel
