#pragma once

#include "platform/ComponentBase.h"

/// The base of the pulse `TransitionScale1`; holds nothing.
class BaseTween : public Behaviour {
    PL_COMPONENT(BaseTween, Behaviour)
};
