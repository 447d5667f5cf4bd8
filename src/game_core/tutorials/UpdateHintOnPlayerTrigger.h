#pragma once

#include "platform/ComponentBase.h"

/// A trigger volume that moves the level's instruction to `HintIndex` when the player walks in, once.
class UpdateHintOnPlayerTrigger : public Behaviour {
    PL_COMPONENT(UpdateHintOnPlayerTrigger, Behaviour)
    PL_FIELDS(HintIndex)

    /// The instruction step its trigger shows.
    int HintIndex = 0;

    void OnTriggerEnter(platform::Collider& other) override;
};
