#pragma once

#include "platform/ComponentBase.h"

/// Blinks its object's image while the player is near.
class Blinking : public Behaviour {
    PL_COMPONENT(Blinking, Behaviour)
    PL_FIELDS(Player)

    /// Found at start by the tag "Player".
    Ref<GameObject> Player;

    static constexpr float kNear = 5;

    void Start() override;
    void Update() override;
};
