/*
 * Declares an empty component, with no fields and no overrides.
 */
#pragma once

#include "platform/ComponentBase.h"

/// No behaviour.
class AnimalTrap : public Behaviour {
    PL_COMPONENT(AnimalTrap, Behaviour)
};
