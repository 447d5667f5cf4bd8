#pragma once

#include "platform/ComponentBase.h"

/// Marks every door whose collider enters its volume as closed.
class DoorLock : public Behaviour {
    PL_COMPONENT(DoorLock, Behaviour)

    void OnTriggerEnter(platform::Collider& other) override;
};
