#pragma once

#include "platform/ComponentBase.h"

/// A pin's trigger that reacts to nothing.
class PinPinched : public Behaviour {
    PL_COMPONENT(PinPinched, Behaviour)

    void OnTriggerEnter(platform::Collider& other) override;
};
