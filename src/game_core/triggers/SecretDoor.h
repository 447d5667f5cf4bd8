#pragma once

#include "platform/ComponentBase.h"

/// Switches off whatever enters its volume under the same name as its own object.
class SecretDoor : public Behaviour {
    PL_COMPONENT(SecretDoor, Behaviour)

    void OnTriggerEnter(platform::Collider& other) override;
};
