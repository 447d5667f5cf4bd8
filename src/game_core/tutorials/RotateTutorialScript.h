#pragma once

#include "platform/ComponentBase.h"

/// Marks the look-around tutorial's objects; it does nothing itself.
class RotateTutorialScript : public Behaviour {
    PL_COMPONENT(RotateTutorialScript, Behaviour)
};
