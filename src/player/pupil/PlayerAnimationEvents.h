#pragma once

#include "platform/ComponentBase.h"

/// The animation event that reveals the gift box at the frame the animation chose.
class PlayerAnimationEvents : public Behaviour {
    PL_COMPONENT(PlayerAnimationEvents, Behaviour)
    PL_FIELDS(GiftBox)
    PL_METHODS(EnableGiftBox)

    /// The box whose mesh renderer the event switches on.
    Ref<GameObject> GiftBox;

    void EnableGiftBox();
};
