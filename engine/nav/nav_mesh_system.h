#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/types.h"
#include "engine/nav/nav_mesh.h"

namespace vantorel {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
struct NavMeshData;

// The engine's navigation: the scene's Detour nav mesh, its queries, and the DetourCrowd that
// moves every agent once per frame, after Update (the AfterUpdate hook).
//
// The mesh is baked when a scene has loaded (from its NavMeshSurfaces and static colliders), or
// on first use after a surface was switched on; see NavMeshSurface. A frame longer than 0.05 s
// (a pause, a stall) is stepped in slices of at most 0.05 s, and at most 8 of them: agents never
// jump or scatter after a hitch; game time beyond 0.4 s in one frame is dropped for them.
class NavMeshSystem : public EngineSystem {
  public:
    static constexpr float kMaxSubstep = 0.05f;
    static constexpr int kMaxSubsteps = 8;

    NavMeshSystem();
    ~NavMeshSystem() override;

    static NavMeshSystem* Get();
    static NavMeshSystem* Find();

    int order() const override { return 10; }
    void AfterUpdate(float dt) override;
    void OnSceneLoaded(Scene& scene) override;

    void Register(NavMeshSurface* surface);
    void Unregister(NavMeshSurface* surface);
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void Register(NavMeshObstacle* obstacle);
    void Unregister(NavMeshObstacle* obstacle);

    // Bakes from the enabled surfaces now; false (and no mesh) when nothing walkable came out.
    bool Bake();
    // Bakes when a surface changed since the last bake; true when a mesh is ready.
    bool EnsureReady();
    const NavMeshData* data() const;

    bool SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit);
    bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);

    // For agents.
    bool SetDestination(NavMeshAgent* agent, const Vector3& target);
    bool Warp(NavMeshAgent* agent, const Vector3& position);
    void ResetPath(NavMeshAgent* agent);
    bool AgentHasPath(const NavMeshAgent* agent) const;
    bool AgentPathPending(const NavMeshAgent* agent) const;
    bool AgentOnMesh(const NavMeshAgent* agent) const;
    Vector3 AgentVelocity(const NavMeshAgent* agent, bool desired) const;
    float AgentRemainingDistance(const NavMeshAgent* agent) const;

    size_t agentCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantorel
