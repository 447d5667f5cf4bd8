#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemHitReaction.h"

/// A big thrown item striking the teacher: she stops (8 s after a face hit, 7 s after a body hit), speaks, takes a hit pose, and the item is used up.
class BigItemsHitReaction : public ItemHitReaction {
    PL_COMPONENT(BigItemsHitReaction, ItemHitReaction)

    /// Reacts to her "Face" and "Body" colliders while the item flies.
    void OnTriggerEnter(platform::Collider& other) override;
};
