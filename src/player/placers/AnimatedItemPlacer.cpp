/*
 * Sets the placer's animator triggers, then runs the shared item apply, which happens with or
 * without an animator. The post trigger is set in the same call, without waiting for the first
 * animation.
 */
#include "player/placers/AnimatedItemPlacer.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(AnimatedItemPlacer)

void AnimatedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    if (useAnimator && _placerAnimator) {
        _placerAnimator->SetTrigger(animatorString);
        if (usePostApplyAnimation) _placerAnimator->SetTrigger(postAnimatorString);
    }
    ItemPlacer::ApplyItem(item, point, UseOnInteraction);
}

}  // namespace Pranklore_5
