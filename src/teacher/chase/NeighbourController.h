#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "teacher/routine/TaskRecords.h"

class EnemyAnimationController;
class EnemyAI;
class AlertComponent;
class AnimationEvents;
class TaskManager;
class WayPointMovement;
namespace platform {
class SkinnedMeshRenderer;
class NavMeshAgent;
class Animator;
class LipSync;
}  // namespace platform

class RotateHumanBodyToLook;

/// The teacher's hub: starts her routine for a level, owns the global sight switch and runs the
/// chase, the catch and the escape.
class NeighbourController : public Behaviour {
    PL_COMPONENT(NeighbourController, Behaviour)
    PL_FIELDS(stunned, StoppingDistance, NavAgent, EnemyAnimator, animationController, myBodyForRotation,
              secondaryCamera, bodyMesh,
              cameraForFullScreenReaction, face, RespawnPosition, isAlert, playerCam, target, enemyAI, alert,
              taskManager, cameraAngleOnChase, cameraPositionOnChase, fieldOfViewOnChase, enemyAnimationEvents,
              wayPointMovement, dialogueOnCatchPlayer, dialoguesOnPlayerEscape, lipSyncReference, continuousChase)
    PL_METHODS(EnableSecondaryCamera, EnableLineOfSight, DisableLineOfSight, StopContinuousChase, onLevelFailed,
               OnPlayerEscapeTheRange, EnemyActionsOnItemHitting, RespawnNeighbour)

    /// True while a stun from the stun gun lasts.
    bool stunned = false;
    /// The catch distance.
    float StoppingDistance = 1.1f;
    /// Her navigation agent; switching it off halts her where she stands.
    Ref<platform::NavMeshAgent> NavAgent;
    /// Her animator; switching it off freezes her pose.
    Ref<platform::Animator> EnemyAnimator;
    Ref<EnemyAnimationController> animationController;
    /// Her look-at driver, which scene switches hand a bone and a target.
    Ref<RotateHumanBodyToLook> myBodyForRotation;
    /// Her picture-in-picture camera object.
    Ref<GameObject> secondaryCamera;
    /// The full-screen reaction camera.
    Ref<GameObject> cameraForFullScreenReaction;
    /// Her body, whose material a distraction point swaps.
    Ref<platform::SkinnedMeshRenderer> bodyMesh;
    /// The catch turns the player's view toward it.
    Ref<Transform> face;
    /// Where a respawn puts her; the last point is never drawn when there are several.
    std::vector<Ref<GameObject>> RespawnPosition;
    /// A chase is running.
    bool isAlert = false;
    Ref<GameObject> playerCam;
    /// The player being chased.
    Ref<GameObject> target;
    Ref<EnemyAI> enemyAI;
    Ref<AlertComponent> alert;
    Ref<TaskManager> taskManager;
    /// The picture-in-picture framing during a chase.
    Vector3 cameraAngleOnChase{0.0f}, cameraPositionOnChase{0.0f};
    float fieldOfViewOnChase = 43.5f;
    Ref<AnimationEvents> enemyAnimationEvents;
    Ref<WayPointMovement> wayPointMovement;
    /// Her chase speed.
    static constexpr float kChaseSpeed = 4.0f;
    /// Seconds from a catch to the revive screen.
    static constexpr float kReviveDelay = 4.0f;

    /// Lines on catching the player, one drawn per catch. [Limit: at least one]
    std::vector<AudioClip> dialogueOnCatchPlayer;
    /// Element 0 when she spots the player, one of the others when he escapes. [Limit: at least two]
    std::vector<AudioClip> dialoguesOnPlayerEscape;
    Ref<platform::LipSync> lipSyncReference;
    /// The running chase ignores sight and always follows the player.
    bool continuousChase = false;

    /// Hands the level's tasks over and starts her routine at once; `_delay` is not applied.
    void SetEnemyTasksForLevel(std::vector<EnemyTasksInLevel> enemyTasksInLevels, float _delay);
    /// Shows her picture-in-picture camera and marks the intro cinematic as ended.
    void EnableSecondaryCamera();
    void EnableLineOfSight();
    void DisableLineOfSight();
    /// Starts a chase of `pTarget`; nothing while she holds him caught.
    void Alert(GameObject* pTarget, bool _continuousChase);
    /// Her catch stands: from the catch to the revive's escape, or for good under the fail screen.
    bool HoldsHimCaught() const;
    /// The chase loop.
    Routine chasePlayer();
    /// Ends any chase (a trap she falls for, the chase switch).
    void StopContinuousChase();
    /// The catch.
    void onLevelFailed();
    /// The escape: she looks around and resumes her routine 5 s later.
    virtual void OnPlayerEscapeTheRange();
    /// A thrown item stopped her; she resumes after `resumeMovementTime`.
    virtual void EnemyActionsOnItemHitting(float resumeMovementTime);
    /// Gives the chase up when the player is out of her view; true when she gave up.
    virtual bool CheckIfPlayerEscapeTheRange();
    /// A ray from her head height toward the player's feet meets the player first.
    bool isPlayerVisible();
    /// Puts her on a respawn point and resumes her routine.
    void RespawnNeighbour();
    /// Where she goes to reach the pupil standing at `him`: his place, or her floor nearest it
    /// where he stands beyond her agent's reach of her floor.
    static Vector3 FloorNearestPupil(const Vector3& him);

    void Start() override;

protected:
    /// Every way out of a chase goes through here: it ends what the alert started.
    void EndChase();
    void PlayLine(const AudioClip& clip);
    float DistanceToTarget() const;
    /// Sets her running to where she sees the player now.
    void RunToTarget();
    /// Speed 0 and a short stopping distance: she stands until her routine sets her off again.
    void HaltAgent();
    /// The agent is there, enabled and on an active object.
    bool AgentActive() const;
    /// The navigator on her own object switched back on.
    void NavigatorOn();
    /// The catch's small turn toward the player on the horizontal plane.
    void TurnTowardCaughtPlayer();
};
