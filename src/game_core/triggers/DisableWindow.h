#pragma once

#include "platform/ComponentBase.h"

/// Switches its object off when it starts in level 3 of any episode.
class DisableWindow : public Behaviour {
    PL_COMPONENT(DisableWindow, Behaviour)

    void Start() override;
};
