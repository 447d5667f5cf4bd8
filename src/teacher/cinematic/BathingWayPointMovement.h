#pragma once

#include "platform/ComponentBase.h"

class ItchingPowderEndCinematic;
class RedirectToMe;
class WayPoint;
namespace platform {
class Animator;
class LipSync;
class NavMeshAgent;
}

/// The mover on the bath cinematic's model: at each bath point it takes the point's pose, speaks
/// its line, switches its objects and may end the level; the first point reached asks the
/// director for the second leg. Its animation events put the model in the tub.
class BathingWayPointMovement : public Behaviour {
    PL_COMPONENT(BathingWayPointMovement, Behaviour)
    PL_FIELDS(endCineEnemyAnimator, endCineEnemyNavAgent, lipSyncReference, TeacherPositionInTub, steamFromMouth,
              NextTask, endCinematic)
    PL_METHODS(LevelComplete, SetTeacherTransformInBathTub, EnableSteamFromMouth, DisableSleepingState)

    /// The model's animator, taken from its own object when created, as the next two.
    Ref<platform::Animator> endCineEnemyAnimator;
    Ref<platform::NavMeshAgent> endCineEnemyNavAgent;
    Ref<platform::LipSync> lipSyncReference;
    /// The spot in the bath tub.
    Ref<GameObject> TeacherPositionInTub;
    Ref<GameObject> steamFromMouth;
    /// While set, the first point reached asks the director for its next leg; cleared then.
    Ref<RedirectToMe> NextTask;
    Ref<ItchingPowderEndCinematic> endCinematic;

    /// Arrival at a bath point: its reach settings, line, place, level end and objects.
    void DoActionOnEndNavigation(RedirectToMe* reachedWayPoint);
    /// Waits `delay`, then speaks the line unless it is the one loaded. `isLoop` has no effect.
    Routine PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop);
    /// Waits `time`, then switches `obj` on or off.
    Routine ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus);
    /// Waits `delay`, then sends the model to `pointToReach` with its set-off settings.
    Routine MoveToNextWaypoint(Ref<WayPoint> pointToReach, float delay);
    /// Turns the model to `targetAngle` over `time`, in local or world rotation.
    void lookAtTarget(const Vector3& targetAngle, float time, bool isLocal);
    void LevelComplete();
    /// Animation event: the model, its agent off, at the tub spot.
    void SetTeacherTransformInBathTub();
    /// Animation event.
    void EnableSteamFromMouth();
    /// Animation event with nothing to do.
    void DisableSleepingState() {}

    void Awake() override;
    /// A bath point (tagged "WayPoint") reached; each reacts once, as its collider goes off.
    void OnTriggerEnter(platform::Collider& other) override;
};
