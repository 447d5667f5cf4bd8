/*
 * Declares a bare component without fields, methods or overrides.
 */
#pragma once

#include "platform/ComponentBase.h"

/// No behaviour.
class tes : public Behaviour {
    PL_COMPONENT(tes, Behaviour)
};
