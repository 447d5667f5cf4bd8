#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "teacher/TeacherEnums.h"

class WayPointMovement;
namespace platform {
class Animator;
}

/// Drives the teacher's animator: body, face and holding pose through integer parameters,
/// and four partial layers whose weights change after a delay.
class EnemyAnimationController : public Behaviour {
    PL_COMPONENT(EnemyAnimationController, Behaviour)
    PL_FIELDS(animator, Neighbor, Obj)
    PL_METHODS(resetRotations, OnStop, OnAlert, ChangeHairColor, VandalizeEnemyRun, FearShout, OnPinPinch,
               OnAnimalTrap, OnShoutAnimation, MouseTrapAnimation, ItemThrowLeftEvent, ItemThrowRightEvent, OnReached,
               Redirect)

    /// The names of the teacher's four face triggers.
    struct Triggers {
        inline static const std::string Angry = "Angry";
        inline static const std::string Pain = "Pain";
        inline static const std::string Fear = "Fear";
        inline static const std::string Shock = "Shock";
    };

    Ref<platform::Animator> animator;
    /// The teacher's routine navigator, whose arrivals this controller answers.
    Ref<WayPointMovement> Neighbor;
    /// The body object turned back to local zero.
    Ref<GameObject> Obj;

    /// Playback speed, body state, then face and holding pose (so each call also resets those two).
    void ChangeAnimationState(Enemy_States newState, float animationSpeed, Enemy_Face_States faceAnimation,
                              Enemy_Hold_Item_WithTwoHands twoHandsState);
    void ChangeFaceAnimation(Enemy_Face_States faceAnimation);
    void ChangeHoldItemsTwoHandsStatus(Enemy_Hold_Item_WithTwoHands state);
    /// Waits `waitTime` seconds, then sets the layer's weight; never within the call.
    Routine ChangeLayerWeights(AnimationLayerNames layerName, float layerWeight, float waitTime);
    void OnMoveStart(Enemy_States anim);
    /// Turns the body back to local zero over 1 s.
    void resetRotations();
    /// The arrival pose at a waypoint.
    void OnStop();
    void OnAlert();
    void ChangeHairColor();
    void VandalizeEnemyRun();
    // Targets of animation events and scene bindings; they do nothing.
    void FearShout() {}
    void OnPinPinch() {}
    void OnAnimalTrap() {}
    void OnShoutAnimation() {}
    void MouseTrapAnimation() {}
    void ItemThrowLeftEvent() {}
    void ItemThrowRightEvent() {}
    void OnReached() {}
    void Redirect() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void TurnBodyBack(float seconds);
    platform::ListenerId arrivalListener_ = 0;
};
