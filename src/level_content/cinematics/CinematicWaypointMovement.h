#pragma once

#include "platform/ComponentBase.h"

class WayPoint;
class ChainedWayPoint;
namespace platform {
class Animator;
class LipSync;
class NavMeshAgent;
}

/// The mover on a level-end cinematic model: at each chain point it takes the point's pose,
/// speaks its line, switches its objects, may end the level and walks on to the next point.
/// Routines started at a point belong to this mover.
class CinematicWaypointMovement : public Behaviour {
    PL_COMPONENT(CinematicWaypointMovement, Behaviour)
    PL_FIELDS(endCineEnemyAnimator, endCineEnemyNavAgent, lipSyncReference)
    PL_METHODS(LevelComplete)

    /// The model's animator, taken from its own object when created.
    Ref<platform::Animator> endCineEnemyAnimator;
    /// The model's navigation agent, taken the same way.
    Ref<platform::NavMeshAgent> endCineEnemyNavAgent;
    /// The model's lip-sync component, taken the same way.
    Ref<platform::LipSync> lipSyncReference;

    /// Arrival at a chain point: its reach settings, line, place, level end, next leg and objects.
    void DoActionOnEndNavigation(ChainedWayPoint* reachedWayPoint);
    /// Waits `delay`, then sends the model on to `pointToReach` with its set-off settings.
    Routine MoveToNextWaypoint(Ref<WayPoint> pointToReach, float delay);
    /// Waits `delay`, then speaks the line unless it is the one loaded. `isLoop` has no effect.
    Routine PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop);
    /// Waits `time`, then switches `obj` on or off.
    Routine ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus);
    void LevelComplete();
    /// Turns the model to `targetAngle` over `time`, in local or world rotation.
    void lookAtTarget(const Vector3& targetAngle, float time, bool isLocal);

    void Awake() override;
    /// A chain point (tagged "WayPoint") reached; each reacts once, as its collider goes off.
    void OnTriggerEnter(platform::Collider& other) override;
};
