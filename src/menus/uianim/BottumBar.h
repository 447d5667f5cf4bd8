#pragma once

#include "platform/ComponentBase.h"

/// A marker on a menu element; no behaviour.
class BottumBar : public Behaviour {
    PL_COMPONENT(BottumBar, Behaviour)
};
