#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "teacher/TeacherEnums.h"
#include "teacher/routine/RoutineSteps.h"

class NeighbourController;
class WayPoint;
class RedirectToMe;
class Task;
class TaskManager;
class EnemyAnimationController;
class AnimationEvents;
class EnemyObservence;
namespace Pranklore_5 {
class EnemyObserveableItem;
}
namespace platform {
class LipSync;
class NavMeshAgent;
}

/// The teacher's routine navigator: takes her next task, applies its set-off settings, owns her
/// picture-in-picture camera rig and its full-screen cutaway, runs the walk-to-player countdown and
/// walks her to the items she notices.
class WayPointMovement : public Behaviour {
    PL_COMPONENT(WayPointMovement, Behaviour)
    PL_FIELDS(neighborController, wayPointsData, playerObject, navAgent, isDeactive, isDistracted, OnWayPointReached, body,
              isCamera, getReady, isGhost, randomPosition, minDistanceFromPlayer, maxDistanceFromPLayer,
              isCameraEnlarged, moveRandomInWayPoints, SecondaryCamera, CollectCanvases, enemyAnimationController,
              enemyAnimationEvents, lipSyncReference, taskManager, remainingTimeToMoveToPlayer, remainingTimeValue,
              isMovingToPlayer)
    PL_METHODS(Init, MoveToNextTask, Deactivate, redowayPointsMovement, redowayPointsMovementWithoutWait,
               StartMovementAfterChaseEnd, DistractEnd, DoActionsBeforeStartNavigation, EnlargeCamera, ReduceCamera,
               ActionForFullScreenCinematics, LevelComplete, OnCinematicEnd, ObjectsHandlingForTaskEnd,
               MoveToPlayerMethod, StartMovementToPlayer, NextStep)

    Ref<NeighbourController> neighborController;
    /// Her authored waypoints; element 0 is the movable roaming target.
    std::vector<Ref<WayPoint>> wayPointsData;
    /// The player, taken from the hub at start.
    Ref<GameObject> playerObject;
    /// Her navigation agent, taken from her own object at start.
    Ref<platform::NavMeshAgent> navAgent;
    /// Set by Deactivate: a pending routine step starts nothing.
    bool isDeactive = false;
    /// A distraction point owns her.
    bool isDistracted = false;
    /// The owning distraction point, or none.
    Ref<RedirectToMe> distractPoint;
    /// Raised when she reaches a waypoint.
    platform::Event<> OnWayPointReached;
    /// Her body model, turned by lookAtTarget and the turn-back tweens.
    Ref<GameObject> body;
    /// Read by no behaviour.
    bool isCamera = false;
    /// True after OnCinematicEnd.
    bool getReady = false;
    /// Roaming mode: random reachable points around the player instead of tasks.
    bool isGhost = false;
    Vector3 randomPosition{0.0f};
    /// Read by no behaviour.
    float minDistanceFromPlayer = 0;
    /// Roaming radius around the player.
    float maxDistanceFromPLayer = 10;
    /// The full-screen cutaway is on.
    bool isCameraEnlarged = false;
    /// Read by no behaviour.
    bool moveRandomInWayPoints = false;
    /// The camera rig that films her: child 0 the picture-in-picture camera, child 1 the full-screen one.
    Ref<GameObject> SecondaryCamera;
    /// Storage the pause screen fills and reads.
    std::vector<Ref<GameObject>> CollectCanvases;
    Ref<EnemyAnimationController> enemyAnimationController;
    Ref<AnimationEvents> enemyAnimationEvents;
    Ref<platform::LipSync> lipSyncReference;
    /// The noticing trigger while she walks to a noticed item; none otherwise.
    Ref<EnemyObservence> enemyObservence;
    Ref<TaskManager> taskManager;
    /// The current routine task.
    Ref<Task> nextTask;
    /// The walk-to-player countdown, in seconds.
    int remainingTimeToMoveToPlayer = 0;
    /// The countdown's start value, set from the level template.
    int remainingTimeValue = 80;
    /// A walk to the player is under way.
    bool isMovingToPlayer = false;

    /// Starts the routine: one routine step after `startDelay`.
    void Init(float startDelay);
    /// One routine step after `waitTime` seconds, as a routine of the caller's; her own steps are
    /// booked in `routineSteps()` instead.
    Routine Move(float waitTime);
    /// Her routine's next step: a distraction point that owns her takes her up again, else the
    /// next task. Nothing while she is deactivated or anything holds her.
    void NextStep();
    /// Her routine's pending steps.
    RoutineSteps& routineSteps() { return steps_; }
    /// `who` takes her over: what her routine left pending is dropped (a walk to the pupil too,
    /// unless `who` is that walk) and no step of it runs until `who` gives her back.
    void TakeOver(Takeover who);
    void GiveBack(Takeover who) { steps_.End(who); }
    /// A start that takes her over (a distraction point's, a prank's reaction to her arrival)
    /// whose moment comes while something holds her (a chase, the catch, a hit, a stun, an
    /// encounter) waits for her: `method` of `starter` is called again once nothing holds her
    /// (one start a method: a later one takes the place of the one held before).
    /// True when it is held back for later, or dropped because the level is over for her.
    bool HoldStart(Behaviour& starter, std::string_view method);
    /// Starts what was held back, now that nothing holds her.
    void GiveBackHeldStarts();
    virtual void MoveToNextTask();
    void Deactivate() { isDeactive = true; }
    /// A routine step after 5 s, then the arrival event when anyone listens.
    void redowayPointsMovement();
    void redowayPointsMovementWithoutWait();
    /// Resumes after a chase, an encounter or a stun.
    void StartMovementAfterChaseEnd();
    /// A distraction point takes her over: everything pending for her task is dropped.
    void DistractStart(RedirectToMe* redirectPoint);
    void DistractEnd();
    /// Sets off toward the current task with its start settings.
    void DoActionsBeforeStartNavigation();
    /// Switches to the full-screen cutaway.
    void EnlargeCamera();
    /// Ends the cutaway, gives the HUD and the controls back and starts the countdown.
    void ReduceCamera();
    void ActionForFullScreenCinematics(bool isLevelEnding);
    /// Frames the rig: its own yaw, its cameras' tilt, position and field of view.
    void SetSecondaryCameraProperties(const Vector3& Angle, const Vector3& position, float newFieldOfView);
    /// Turns `body` to `targetAngle` over `time`, in local or world rotation.
    void lookAtTarget(const Vector3& targetAngle, float time, bool isLocal);
    /// Waits `delay`, then plays the line through her lip sync unless it is the current one,
    /// lowering the house's sound for its length. `isLoop` is not used.
    Routine PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop);
    /// Arrival at the current task: the arrival settings, the stay and a win when the point says so.
    void DoActionOnEndNavigation(WayPoint* reachedWayPoint);
    /// Waits `time`, then switches `obj` on or off.
    Routine ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus);
    void LevelComplete();
    void OnCinematicEnd();
    void ObjectsHandlingForTaskEnd() {}

    // --- walk-to-player countdown ---
    /// One countdown loop: ticks once a second and re-arms itself.
    Routine MoveToPlayer();
    void MoveToPlayerMethod();
    /// Sets off toward where the player is now.
    void StartMovementToPlayer();
    /// Ends the walk to the player near its destination.
    Routine TrackEnemyMovementToPlayer();
    /// Whatever takes her over (a chase, the catch, a thrown item, an item encounter, a distraction
    /// point) ends a walk to the player for good: its end step and the set-off it schedules would otherwise still run
    /// under it. The countdown starts again as at the walk's end.
    void DropWalkToPlayer();
    /// Moves the roaming target point to `lastSightening`.
    void setWaypointAtLastSightening(const Vector3& lastSightening);
    /// Roaming: walks to a random reachable point within `range` of `center`.
    Routine PickRandomTargetLocation(Vector3 center, float range);

    // --- noticed items ---
    /// Sets off toward the item `enemy_Observence` noticed, unless a distraction point owns her.
    void StartDistractionToObserveableItem(EnemyObservence* enemy_Observence);
    /// Sight on and the item's walk settings: speed, pose, line, framing, timed objects and props.
    void ActionsOnStartNavigationToItem(Pranklore_5::EnemyObserveableItem* itemToObserve);
    /// She falls for the item: its kind's chance falls, its encounter plays, and she resumes her
    /// routine after the item's wait. `enemyObservenceNew` is given for a trap (no walk).
    void ActionsOnEncounterItem(Pranklore_5::EnemyObserveableItem* itemToObserve, EnemyObservence* enemyObservenceNew);
    /// She sees through the item: its dodge plays where she is; nothing resumes and nothing is learnt.
    void ActionsOnDodgeItem(Pranklore_5::EnemyObserveableItem* itemToObserve);

    void Start() override;
    void OnEnable() override;
    /// Her object switched off (the win, a prank that hides her) is the level's end for her.
    void OnDisable() override;
    /// Arrival at her roaming point (online bot), at her current task (single play) or at the
    /// item she walks to.
    void OnTriggerEnter(platform::Collider& other) override;
    /// An item's observing point she already stood in when her walk to it began ends the walk too.
    void OnTriggerStay(platform::Collider& other) override;

private:
    /// Takes the owning distraction point up again and re-arms its trigger.
    void ResumeDistraction();
    void StartLayerWeight(AnimationLayerNames layer, float weight, float wait);
    void SwitchTimedObjects(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times, bool on);
    void SwitchTimedProps(const std::vector<EnemyHoldingItems>& props, const std::vector<float>& times, bool on);
    /// The agent's remaining distance; infinite while she has no path.
    float RemainingDistance() const;
    /// True when she has an agent and it is enabled.
    bool AgentEnabled() const;
    void SetAgentSpeed(float speed);
    /// Arrival at the roaming target point: its pose, its stay, then the next pick.
    void ArriveAtRoamingPoint(platform::Collider& point);
    /// Arrival at an item's observing point during a walk to a noticed item.
    void ArriveAtObservingPoint(platform::Collider& point);
    /// A walk to a noticed item that something else cut short is over: the noticing trigger
    /// listens again and her routine arrivals count again.
    void EndItemWalk();
    /// The end step of the current walk to the player.
    RoutineHandle walkToPlayer_;
    RoutineSteps steps_{*this};
    /// The starts that wait for her, one a method.
    std::vector<std::pair<Ref<Behaviour>, std::string>> heldStarts_;
};
