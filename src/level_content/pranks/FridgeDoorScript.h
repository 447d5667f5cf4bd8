#pragma once

#include "platform/ComponentBase.h"

/// Marks a fridge door; it has no behaviour of its own.
class FridgeDoorScript : public Behaviour {
    PL_COMPONENT(FridgeDoorScript, Behaviour)
};
