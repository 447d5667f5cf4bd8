#pragma once

#include "platform/ComponentBase.h"

/// Marks the wheel's needle object.
class Needle : public Behaviour {
    PL_COMPONENT(Needle, Behaviour)
};
