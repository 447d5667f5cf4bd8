/*
 * Turns routine and chase events into animator parameters and short body turns. Movement start,
 * arrival and alert all go through ChangeAnimationState, which writes speed, body, face and
 * holding pose together. While enabled, the component listens to the navigator's waypoint event,
 * and that event runs OnStop. Missing references are tolerated: the step that needs them is
 * skipped.
 */
#include "teacher/animation/EnemyAnimationController.h"

#include "game_core/state/CentralVariables.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/tween/Tween.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/WayPointMovement.h"

PL_REGISTER(EnemyAnimationController)

void EnemyAnimationController::ChangeAnimationState(Enemy_States newState, float animationSpeed,
                                                    Enemy_Face_States faceAnimation,
                                                    Enemy_Hold_Item_WithTwoHands twoHandsState) {
    if (animator) {
        animator->speed = animationSpeed;
        animator->SetInteger("State", static_cast<int>(newState));
    }
    // Both calls check the animator themselves, so they stay outside the guard above.
    ChangeFaceAnimation(faceAnimation);
    ChangeHoldItemsTwoHandsStatus(twoHandsState);
}

void EnemyAnimationController::ChangeFaceAnimation(Enemy_Face_States faceAnimation) {
    if (animator) animator->SetInteger("FaceState", static_cast<int>(faceAnimation));
}

void EnemyAnimationController::ChangeHoldItemsTwoHandsStatus(Enemy_Hold_Item_WithTwoHands state) {
    if (animator) animator->SetInteger("HoldItemTwoHandsState", static_cast<int>(state));
}

Routine EnemyAnimationController::ChangeLayerWeights(AnimationLayerNames layerName, float layerWeight,
                                                     float waitTime) {
    // The coroutine outlives this call, so it holds its own reference and tests it again after the
    // wait, when the component or its animator may be gone.
    Ref<EnemyAnimationController> self(this);
    co_await WaitForSeconds{waitTime};
    if (self && self->animator) self->animator->SetLayerWeight(static_cast<int>(layerName), layerWeight);
}

void EnemyAnimationController::OnMoveStart(Enemy_States anim) {
    ChangeAnimationState(anim, 1, Enemy_Face_States::IdleFace, Enemy_Hold_Item_WithTwoHands::OneItem);
    resetRotations();
}

void EnemyAnimationController::TurnBodyBack(float seconds) {
    if (Obj) platform::Tween::LocalRotateTo(Obj->transform(), Vector3{0.0f}, seconds);
}

void EnemyAnimationController::resetRotations() { TurnBodyBack(1.0f); }

void EnemyAnimationController::OnStop() {
    using gType = CentralVariables::gType;
    // In single play the pose comes from the next task, and without one the current pose stays.
    // Multiplayer has no task lookup and goes to Idle.
    switch (CentralVariables::GAME_TYPE) {
        case gType::single:
            if (Neighbor && Neighbor->nextTask)
                ChangeAnimationState(Neighbor->nextTask->animationOnReachNavigationPoint, 1,
                                     Enemy_Face_States::IdleFace, Enemy_Hold_Item_WithTwoHands::OneItem);
            return;
        case gType::multi:
            ChangeAnimationState(Enemy_States::Idle, 1, Enemy_Face_States::IdleFace,
                                 Enemy_Hold_Item_WithTwoHands::OneItem);
            return;
        case gType::none: return;
    }
}

void EnemyAnimationController::OnAlert() {
    ChangeAnimationState(Enemy_States::Run, 1, Enemy_Face_States::IdleFace, Enemy_Hold_Item_WithTwoHands::OneItem);
    // Replaces the 1 s turn of a normal move start with a quicker 0.3 s one.
    TurnBodyBack(0.3f);
}

void EnemyAnimationController::ChangeHairColor() { TurnBodyBack(0.3f); }

void EnemyAnimationController::VandalizeEnemyRun() {
    if (Neighbor && Neighbor->navAgent) Neighbor->navAgent->speed = 2.5f;
    if (Neighbor && Neighbor->SecondaryCamera) Neighbor->SecondaryCamera->transform().SetLocalEulerAngles({0, 270, 0});
}

void EnemyAnimationController::OnEnable() {
    // Without a navigator nothing is subscribed and the id stays 0, so OnDisable has nothing to
    // remove. A navigator assigned later is picked up only at the next enable.
    if (!Neighbor) return;
    arrivalListener_ = Neighbor->OnWayPointReached.AddListener([self = Ref<EnemyAnimationController>(this)] {
        if (self) self->OnStop();
    });
}

void EnemyAnimationController::OnDisable() {
    if (Neighbor && arrivalListener_) Neighbor->OnWayPointReached.RemoveListener(arrivalListener_);
    // 0 means not subscribed; clearing it keeps a stale id from being removed twice.
    arrivalListener_ = 0;
}
