/*
 * Declares a component that carries no data and overrides nothing.
 */
#pragma once

#include "platform/ComponentBase.h"

/// No behaviour.
class MoveT : public Behaviour {
    PL_COMPONENT(MoveT, Behaviour)
};
