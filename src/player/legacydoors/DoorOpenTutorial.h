#pragma once

#include "platform/ComponentBase.h"

/// A door tutorial's volume that no longer does anything.
class DoorOpenTutorial : public Behaviour {
    PL_COMPONENT(DoorOpenTutorial, Behaviour)
};
