#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "player/placers/ItemPlacer.h"

namespace platform {
class Animator;
}  // namespace platform

namespace Pranklore_5 {

/// A placer that plays animator triggers when it takes an item.
class AnimatedItemPlacer : public ItemPlacer {
    PL_COMPONENT(AnimatedItemPlacer, ItemPlacer)
    PL_FIELDS(useAnimator, usePostApplyAnimation, _placerAnimator, animatorString, postAnimatorString)

    bool useAnimator = false;
    bool usePostApplyAnimation = false;
    Ref<platform::Animator> _placerAnimator;
    std::string animatorString;
    std::string postAnimatorString;

    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
};

}  // namespace Pranklore_5
