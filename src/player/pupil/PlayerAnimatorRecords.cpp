/*
 * Drives the body animator through enum values instead of parameter names: the value's name is the
 * parameter, and the first matching table entry decides which setter is used. It also swaps the
 * drink can with the held items.
 */
#include "player/pupil/PlayerAnimatorRecords.h"

#include <cmath>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Enum.h"

void PlayerAnimatorController::PlayAnimationType(AnimationType type, bool b) { PlayAnimationType(type, b ? 1.0f : 0.0f); }

void PlayerAnimatorController::PlayAnimationType(AnimationType type, float val) {
    if (!animator) return;
    const std::string name = platform::EnumName(type);
    ParameterType kind = ParameterType::INT;
    for (const AnimatorParameterType& entry : animationsType)
        if (entry.animationType == type) {
            kind = entry.parameterType;
            break;
        }
    switch (kind) {
        case ParameterType::FLOAT: animator->SetFloat(name, val); break;
        // Only exactly 1 counts as true, which is what the bool overload passes; 0.5 gives false.
        case ParameterType::BOOL: animator->SetBool(name, val == 1); break;
        // The value is ignored, so passing false fires the trigger too.
        case ParameterType::TRIGGER: animator->SetTrigger(name); break;
        // The sign and fraction are dropped: -1.7 becomes 1.
        case ParameterType::INT: animator->SetInteger(name, static_cast<int>(std::fabs(val))); break;
    }
}

void PlayerAnimatorController::Init(platform::Animator* newAnimator) { animator = newAnimator; }

void PlayerAnimatorController::SwitchBetweenDrinkAndItems(int i) {
    if (energyDrinkCan) energyDrinkCan->SetActive(i == 0);
    if (items) items->SetActive(i != 0);
}
