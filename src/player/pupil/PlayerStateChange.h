#pragma once

#include "platform/ComponentBase.h"
#include "player/pupil/PlayerState.h"

/// Changes the player's state `delay` seconds after each enabling.
class PlayerStateChange : public Behaviour {
    PL_COMPONENT(PlayerStateChange, Behaviour)
    PL_FIELDS(state, delay)
    PL_METHODS(ChangeState)

    PlayerState state = PlayerState::NORMAL;
    /// Seconds from enabling to the change.
    float delay = 0;

    /// Hands `state` to the level's player.
    void ChangeState();

    void OnEnable() override;
};
