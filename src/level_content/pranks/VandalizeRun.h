#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

/// Raises the run animation when created.
class VandalizeRun : public Behaviour {
    PL_COMPONENT(VandalizeRun, Behaviour)

    inline static platform::Event<> runAnim;

    void Start() override;
};
