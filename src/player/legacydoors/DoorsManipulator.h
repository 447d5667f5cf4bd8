#pragma once

#include "platform/ComponentBase.h"

/// When enabled, shuts the current level's marked doors for the teacher and switches their
/// door components off.
class DoorsManipulator : public Behaviour {
    PL_COMPONENT(DoorsManipulator, Behaviour)

    void OnEnable() override;
};
