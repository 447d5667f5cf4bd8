#pragma once

#include "platform/ComponentBase.h"

/// Switches its object off when it starts in level 9 of any episode.
class DisablePicture : public Behaviour {
    PL_COMPONENT(DisablePicture, Behaviour)

    void Start() override;
};
