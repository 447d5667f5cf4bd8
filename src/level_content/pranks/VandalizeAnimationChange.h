#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Collider;
}

/// The teacher entering starts a short wait that changes nothing.
class VandalizeAnimationChange : public Behaviour {
    PL_COMPONENT(VandalizeAnimationChange, Behaviour)

    void OnTriggerEnter(platform::Collider& other) override;
    Routine WaitAfterEntry();
};
