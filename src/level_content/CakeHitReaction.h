#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemHitReaction.h"

/// A thrown cake striking the teacher: she turns a little toward the pupil and stops (7 s after a face hit, 9 s after a body hit), speaks, takes a hit pose, and the cake is used up.
class CakeHitReaction : public ItemHitReaction {
    PL_COMPONENT(CakeHitReaction, ItemHitReaction)

    /// Reacts to her "Face" and "Body" colliders while the cake flies.
    void OnTriggerEnter(platform::Collider& other) override;
};
