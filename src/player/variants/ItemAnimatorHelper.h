#pragma once

#include "platform/ComponentBase.h"

namespace Pranklore_5 {
class LevelBasedItemCollection;
}

/// On an animated child of a level item: the child's animation events reach the item here.
class ItemAnimatorHelper : public Behaviour {
    PL_COMPONENT(ItemAnimatorHelper, Behaviour)
    PL_FIELDS(levelBasedIteCollection)
    PL_METHODS(ToggleObject, Toggle_Particle)

    /// Found among the parents when it starts.
    Ref<Pranklore_5::LevelBasedItemCollection> levelBasedIteCollection;

    void Start() override;
    /// Switches the parent object off.
    void ToggleObject();
    /// Hands `i` to the level item's Toggle_Particle.
    void Toggle_Particle(int i);
};
