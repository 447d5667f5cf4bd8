#pragma once

#include "platform/ComponentBase.h"

/// Switches its object off when it starts in level 5 of any episode.
class SecretDoorEnable : public Behaviour {
    PL_COMPONENT(SecretDoorEnable, Behaviour)

    void Start() override;
};
