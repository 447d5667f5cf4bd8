#pragma once

#include "platform/ComponentBase.h"

/// Eases the hands toward two targets in the inverse-kinematics pass of this object's animator.
class CharacterIK : public Behaviour {
    PL_COMPONENT(CharacterIK, Behaviour)
    PL_FIELDS(Hand_Target_R, Hand_Target_L, FollowRotation, isActiveIK, weight, targetWieght)
    PL_METHODS(OnAnimatorIK)

    Ref<Transform> Hand_Target_R, Hand_Target_L;
    /// Also drive the hands' rotations.
    bool FollowRotation = false;
    /// IK wanted; the weight eases toward `targetWieght` while set and toward 0 while clear.
    bool isActiveIK = false;
    float weight = 0;
    float targetWieght = 1;

    /// Sent by the animator after each step of a layer with an IK pass.
    void OnAnimatorIK(int layer);

private:
    void UpdateWeight(float dt);
};
