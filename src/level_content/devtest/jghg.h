/*
 * Declares a component with neither state nor callbacks of its own.
 */
#pragma once

#include "platform/ComponentBase.h"

/// No behaviour.
class jghg : public Behaviour {
    PL_COMPONENT(jghg, Behaviour)
};
