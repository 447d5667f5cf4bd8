#pragma once

#include <vector>

#include "platform/ComponentBase.h"

namespace platform {
class Animator;
}

/// How an animator parameter of the body is set.
PL_ENUM(ParameterType, INT = 0, FLOAT = 1, BOOL = 2, TRIGGER = 3)

/// The body animations the game drives; each names the animator parameter of the same name.
PL_ENUM(AnimationType, SINGLE_HAND = 0, DOUBLE_HAND = 1, FORWARD = 2, TURN = 3, JUMP = 4, CROUCH = 5, ONGROUND = 6,
        THROW_SH = 7, THROW_DH = 8, FILLENERGY = 9)

/// One entry of the body's parameter table: which parameter kind an animation type sets.
struct AnimatorParameterType {
    PL_RECORD(AnimatorParameterType, parameterType, animationType)

    /// How the parameter is set.
    ParameterType parameterType = ParameterType::INT;
    /// The animation, and so the parameter's name.
    AnimationType animationType = AnimationType::SINGLE_HAND;
};

/// The body's animator and its parameter table.
struct PlayerAnimatorController {
    PL_RECORD(PlayerAnimatorController, animationsType, animator, energyDrinkCan, items)

    /// The table, searched in order.
    std::vector<AnimatorParameterType> animationsType;
    /// The body model's animator, set at start.
    Ref<platform::Animator> animator;
    /// The energy drink and the held items the drinking swaps.
    Ref<GameObject> energyDrinkCan, items;

    /// Passes 1 or 0.
    void PlayAnimationType(AnimationType type, bool b);
    /// Sets the type's parameter as its first table entry says; a type without one as an integer.
    void PlayAnimationType(AnimationType type, float val);
    /// Keeps the animator.
    void Init(platform::Animator* newAnimator);
    /// 0 shows the energy drink and hides the items; anything else the reverse.
    void SwitchBetweenDrinkAndItems(int i);
};
