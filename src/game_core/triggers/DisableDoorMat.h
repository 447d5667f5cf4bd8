#pragma once

#include "platform/ComponentBase.h"

/// Switches its object off when it starts in level 8 of any episode.
class DisableDoorMat : public Behaviour {
    PL_COMPONENT(DisableDoorMat, Behaviour)

    void Start() override;
};
