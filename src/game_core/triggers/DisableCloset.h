#pragma once

#include "platform/ComponentBase.h"

/// Switches its object off when it starts in level 6 of any episode.
class DisableCloset : public Behaviour {
    PL_COMPONENT(DisableCloset, Behaviour)

    void Start() override;
};
