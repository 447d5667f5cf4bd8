#pragma once

#include "platform/ComponentBase.h"

/// Switched on, it ends the teacher's chase that ignores her sight.
class DisableContinuousChaseOfNeighbour : public Behaviour {
    PL_COMPONENT(DisableContinuousChaseOfNeighbour, Behaviour)

    void OnEnable() override;
};
