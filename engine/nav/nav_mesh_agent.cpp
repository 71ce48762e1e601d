/*
 * Gives one object's agent its public interface while NavMeshSystem does the work. Enabling
 * registers the agent and disabling unregisters it; the calls in between look the system up afresh
 * and fall back to false or zero when it is missing.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_system.h"

namespace vantorel {

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshSystem* nav = NavMeshSystem::Find();
    if (!nav || !isActiveAndEnabled()) {
        // Warns once, since a script may call this every frame; OnEnable clears the flag, so the
        // warning can appear again after the next enable.
        if (!warnedInactive_)
            Log::Warning("SetDestination on '{}': the navigation agent is not active",
                         gameObject() ? gameObject()->name : std::string("?"));
        warnedInactive_ = true;
        return false;
    }
    return nav->SetDestination(this, target);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshSystem* nav = NavMeshSystem::Find();
    if (!nav || !isActiveAndEnabled()) return false;
    return nav->Warp(this, position);
}

void NavMeshAgent::ResetPath() {
    // With no system to do it, the flag is cleared here so that hasDestination() still turns
    // false.
    if (NavMeshSystem* nav = NavMeshSystem::Find())
        nav->ResetPath(this);
    else
        hasDestination_ = false;
}

bool NavMeshAgent::hasPath() const {
    NavMeshSystem* nav = NavMeshSystem::Find();
    return nav && nav->AgentHasPath(this);
}

bool NavMeshAgent::pathPending() const {
    NavMeshSystem* nav = NavMeshSystem::Find();
    return nav && nav->AgentPathPending(this);
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshSystem* nav = NavMeshSystem::Find();
    return nav && nav->AgentOnMesh(this);
}

Vector3 NavMeshAgent::velocity() const {
    NavMeshSystem* nav = NavMeshSystem::Find();
    // The last argument picks the kind of velocity: false for the current one, true for the one
    // steering asks for.
    return nav ? nav->AgentVelocity(this, false) : Vector3(0.0f);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    NavMeshSystem* nav = NavMeshSystem::Find();
    return nav ? nav->AgentVelocity(this, true) : Vector3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
    NavMeshSystem* nav = NavMeshSystem::Find();
    return nav ? nav->AgentRemainingDistance(this) : 0.0f;
}

void NavMeshAgent::OnEnable() {
    warnedInactive_ = false;
    if (NavMeshSystem* nav = NavMeshSystem::Get()) nav->Register(this);
}

void NavMeshAgent::OnDisable() {
    if (NavMeshSystem* nav = NavMeshSystem::Find()) nav->Unregister(this);
}

}  // namespace vantorel
