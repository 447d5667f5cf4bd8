#pragma once

#include "platform/ComponentBase.h"

/// Gives the level hub one key of the older key set when it starts.
class AddKeyForDoorOpen : public Behaviour {
    PL_COMPONENT(AddKeyForDoorOpen, Behaviour)
    PL_FIELDS(keyId)

    int keyId = 0;

    void Start() override;
};
