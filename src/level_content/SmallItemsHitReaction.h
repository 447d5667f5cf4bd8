#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemHitReaction.h"

/// A small thrown item striking the teacher's face: she turns a little toward the pupil, speaks and winces, and walks on; the item is used up.
class SmallItemsHitReaction : public ItemHitReaction {
    PL_COMPONENT(SmallItemsHitReaction, ItemHitReaction)

    /// Reacts to her "Face" colliders only while the item flies.
    void OnTriggerEnter(platform::Collider& other) override;
};
