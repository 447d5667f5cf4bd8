#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Behaviour.h"

namespace platform {

class NavMeshSystem;

/// Walks its object over the world's navigation mesh: a destination is snapped to the mesh, a
/// path is planned at once (there is no pending state) and the crowd moves the object along it
/// each frame, turning it toward where it goes. Writing the object's position from outside
/// counts as a warp.
class NavMeshAgent : public Behaviour {
    PL_COMPONENT(NavMeshAgent, Behaviour)
    PL_FIELDS(speed, angularSpeed, acceleration, stoppingDistance, radius, height)

    /// Top speed in units per second; 0 stands her still on her path [Limit: >= 0].
    float speed = 3.5f;
    /// How fast the object turns toward its travel, in degrees per second.
    float angularSpeed = 120;
    /// Units per second squared [Limit: > 0].
    float acceleration = 8;
    /// The agent stops once the rest of its path is this short.
    float stoppingDistance = 0;
    /// The agent's body in the crowd; the mesh itself is baked for the world's one agent size.
    float radius = 0.3f;
    float height = 1.8f;

    /// Heads for the point on the mesh nearest `target` (within one unit). False, with a
    /// warning, when the mesh has no point that near: the agent then drops its path and stands.
    bool SetDestination(const Vector3& target);
    /// The snapped destination of the path.
    Vector3 destination() const { return destination_; }
    /// The length of the rest of the path as of the last agent update; infinite without a path
    /// (and until the frame after a new destination). Held before a closed door that opens as
    /// the agent comes, the way goes on through it (and any further such doors) to the
    /// destination; it ends at a door that stays shut.
    float remainingDistance() const { return remainingDistance_; }
    /// Always false: paths are planned when asked for.
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    /// The path ends short of the destination: before a closed door on the only way (the agent
    /// waits there until it opens), or as near as the mesh allows when no way leads there.
    bool pathPartial() const { return pathPartial_; }
    /// While set, the agent keeps its path but does not move along it.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    /// Drops the path; the agent stands where it is.
    void ResetPath();
    /// Moves the agent to the mesh point nearest `position` at once and drops its path. False
    /// when the mesh has no point within one unit.
    bool Warp(const Vector3& position);
    /// The crowd's velocity at the last update.
    Vector3 velocity() const { return velocity_; }
    /// True while the agent stands on the mesh in the crowd.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshSystem;
    NavMeshSystem& system();

    NavMeshSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    bool registered_ = false;
    Vector3 destination_{0.0f};
    bool hasPath_ = false;
    bool pathPartial_ = false;
    bool isStopped_ = false;
    bool parked_ = false;  // within the stopping distance: the crowd holds it still
    bool heldAtDoor_ = false;  // its only way is shut: it heads for the point before the door
    float beyondHold_ = 0;     // while held: the way on from that point through the doors that open
    float remainingDistance_ = std::numeric_limits<float>::infinity();
    Vector3 velocity_{0.0f};
    Vector3 written_{0.0f};  // where the system last put the object
    bool refused_ = false;  // the crowd was full when it last asked
    std::uint64_t refusedAt_ = 0;  // the crowd's count of leavers then
    Vector3 walkFrom_{0.0f};  // where it stood as the last agent update began
    float meant_ = 0;  // how far its velocity was to take it in that update; 0: not judged
    int sampleFor_ = 0;  // frames it samples its velocity on, having been held back alone
};

}  // namespace platform
