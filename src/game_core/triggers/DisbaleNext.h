#pragma once

#include "platform/ComponentBase.h"

/// Switches its object (the level-complete screen's next-level button) off when it starts on
/// an episode's last level: level 14 of episode 1, level 5 of episodes 2 and 3, any level of
/// episode 0.
class DisbaleNext : public Behaviour {
    PL_COMPONENT(DisbaleNext, Behaviour)
    PL_FIELDS(HomeButton, ReplyButton, Home, Reply)

    /// Authored beside the button; not used.
    Ref<GameObject> HomeButton, ReplyButton, Home, Reply;

    void Start() override;
};
