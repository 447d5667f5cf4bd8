#pragma once

#include "platform/ComponentBase.h"

/// Keeps its object across scene loads.
class GDPROnLoad : public Behaviour {
    PL_COMPONENT(GDPROnLoad, Behaviour)

    void Awake() override;
};
