#pragma once

#include "platform/ComponentBase.h"

/// Switches its object off when it starts in level 10 of any episode.
class DisableFreezer : public Behaviour {
    PL_COMPONENT(DisableFreezer, Behaviour)

    void Start() override;
};
