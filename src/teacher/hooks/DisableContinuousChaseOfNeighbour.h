#pragma once

#include "platform/ComponentBase.h"

/// Switched on, it ends the teacher's chase that ignores her sight; she then goes back to her
/// routine as after any chase the pupil escaped.
class DisableContinuousChaseOfNeighbour : public Behaviour {
    PL_COMPONENT(DisableContinuousChaseOfNeighbour, Behaviour)

    void OnEnable() override;
};
