#pragma once

#include "platform/ComponentBase.h"

/// Switches its object off when it starts in the level `levelNum` of any episode.
class DisableMe : public Behaviour {
    PL_COMPONENT(DisableMe, Behaviour)
    PL_FIELDS(levelNum)

    int levelNum = 0;

    void Start() override;
};
