/*
 * An empty Behaviour with no fields, methods or overridden hooks.
 */
#pragma once

#include "platform/ComponentBase.h"

/// No behaviour.
class DummyTeacher : public Behaviour {
    PL_COMPONENT(DummyTeacher, Behaviour)
};
