#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"

namespace platform {
class Animator;
}

namespace Pranklore_5 {

/// A level item: placed, it plays its animation and can vanish; applied to listed placers, it
/// vanishes.
class LevelBasedItemCollection : public ItemCollection {
    PL_COMPONENT(LevelBasedItemCollection, ItemCollection)
    PL_FIELDS(anim, animatorParameter, DisableTime, DisableAfterApply, particleToShow, disableAfterBeingAppliedOn)
    PL_METHODS(Toggle_Particle, AnimateObject, CheckDisabling, Disable)

    /// Found on the object or its children at start-up.
    Ref<platform::Animator> anim;
    /// The animator trigger of the placement animation.
    std::string animatorParameter = "Animate";
    /// Seconds from the placement's end (or an apply) to the disabling check. [Limit: >= 0]
    float DisableTime = 3;
    /// The item vanishes after its placement.
    bool DisableAfterApply = false;
    /// Shown by Toggle_Particle(1).
    Ref<GameObject> particleToShow;
    /// Kinds of placers that make the item vanish once applied to them.
    std::vector<ItemName> disableAfterBeingAppliedOn;

    void Start() override;
    void ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) override;
    void OnApply(ItemPlacer* placer) override;
    /// `particleToShow` is on exactly when `i` is 1.
    void Toggle_Particle(int i);
    /// Fires the animation, gives a body for a while, then checks the disabling.
    void AnimateObject();
    /// Off with `DisableAfterApply`, on otherwise.
    void CheckDisabling();
    /// Switches the item off.
    void Disable();
};

}  // namespace Pranklore_5
