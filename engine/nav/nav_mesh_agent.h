#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/core/types.h"

namespace vantorel {

enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };

// Moves its object over the nav mesh toward a destination, steering round buildings, other
// agents and obstacles (a DetourCrowd agent). The crowd steps after Update each frame and then
// sets the object's position (and, with updateRotation, turns it to face where it goes).
//
// Moving the object by hand (placing a fighter, a re-entry) takes the agent along: it continues
// from the new place toward its destination. Disabling the agent leaves the object where it is;
// enabling it again puts it on the mesh at the object's position, with no destination.
class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;           // top speed, units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // turning, degrees per second (with updateRotation)
    float radius = 0.5f;          // scaled by the object's larger horizontal scale
    float height = 2.0f;          // scaled by the object's vertical scale
    float baseOffset = 0.0f;      // the object's origin above the mesh, units
    // The agent stops when this close to its destination (units); 0 goes all the way.
    float stoppingDistance = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::Good;
    // While set the agent slows to a stop but keeps its destination.
    bool isStopped = false;

    // Sends the agent toward `target` (the nearest point of the mesh to it, when it lies off the
    // mesh). False when the agent is disabled or no mesh is near the target.
    bool SetDestination(const Vector3& target);
    // Puts the agent (and its object) at the mesh point nearest `position`; the destination is
    // kept. False when no mesh is near.
    bool Warp(const Vector3& position);
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    // Forgets the destination: the agent slows to a stop.
    void ResetPath();

    Vector3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const;
    // Current velocity and the velocity steering asks for (world units per second).
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    // Distance left along the path (units); 0 without a destination, infinity while the path is
    // still being planned.
    float remainingDistance() const;

    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavMeshSystem;
    int crowdIndex_ = -1;
    Vector3 destination_{0.0f};
    bool hasDestination_ = false;
    bool arrived_ = false;         // stopped within stoppingDistance
    bool appliedStopped_ = false;  // isStopped as the crowd last saw it
    Vector3 written_{0.0f};        // where the crowd last put the object
    uint64_t writtenVersion_ = ~uint64_t{0};
    float appliedParams_[6] = {-1, -1, -1, -1, -1, -1};
    bool warnedInactive_ = false;
    bool warnedOffMesh_ = false;
    // The mesh point found for the last destination asked about (NavMeshSystem's to keep).
    struct Nearest {
        uint64_t generation = 0;
        Vector3 asked{0.0f};
        bool found = false;
        uint64_t ref = 0;
        Vector3 point{0.0f};
    };
    Nearest nearest_;
};

}  // namespace vantorel
