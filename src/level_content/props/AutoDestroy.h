#pragma once

#include "platform/ComponentBase.h"

/// Each time it is enabled: its object is removed a few seconds later.
class AutoDestroy : public Behaviour {
    PL_COMPONENT(AutoDestroy, Behaviour)
    PL_FIELDS(destroyTime)

    /// Seconds. [Limit: >= 0]
    int destroyTime = 4;

    void OnEnable() override;
};
