#pragma once

#include "platform/ComponentBase.h"

class DoorManual;

/// In level 7 the basement door stands open from the start, so the player's first action
/// closes it.
class OpenBasementDoor : public Behaviour {
    PL_COMPONENT(OpenBasementDoor, Behaviour)
    PL_FIELDS(basementDoor)

    Ref<DoorManual> basementDoor;

    void Start() override;
};
