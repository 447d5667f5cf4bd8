/*
 * Declares a component that adds nothing to its base class.
 */
#pragma once

#include "platform/ComponentBase.h"

/// No behaviour.
class testscript : public Behaviour {
    PL_COMPONENT(testscript, Behaviour)
};
