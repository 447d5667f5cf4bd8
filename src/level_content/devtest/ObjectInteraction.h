#pragma once

#include "platform/ComponentBase.h"

/// Counts every entry of the player into its trigger.
class ObjectInteraction : public Behaviour {
    PL_COMPONENT(ObjectInteraction, Behaviour)

    void OnTriggerEnter(platform::Collider& other) override;
};
