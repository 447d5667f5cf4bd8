#pragma once

#include "platform/ComponentBase.h"

/// Each time it is enabled, switches its object off `delayBeforeDisable` seconds later.
class DisableMeWithDelay : public Behaviour {
    PL_COMPONENT(DisableMeWithDelay, Behaviour)
    PL_FIELDS(delayBeforeDisable)

    /// [Limit: >= 0]
    float delayBeforeDisable = 0;

    void OnEnable() override;
};
