#pragma once

#include "platform/ComponentBase.h"

/// Keeps the door on the same object on, except the knockable doors of episode 5, level 4.
class KnockableDoor : public Behaviour {
    PL_COMPONENT(KnockableDoor, Behaviour)
    PL_FIELDS(IsDoorKnockable)

    bool IsDoorKnockable = false;

    void OnEnable() override;
};
