#pragma once

#include "platform/ComponentBase.h"

/// An effect whose own animation switches it off at its end.
class EffectHandling : public Behaviour {
    PL_COMPONENT(EffectHandling, Behaviour)
    PL_METHODS(DisableObject)

    void DisableObject();
};
