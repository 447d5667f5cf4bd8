#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// When it starts, shows a random number of distinct padlocks of its list.
class DoorLocks : public Behaviour {
    PL_COMPONENT(DoorLocks, Behaviour)
    PL_FIELDS(doorLocks, minlockedDoor, maxlockedDoor)

    /// The padlocks that can be shown; those shown leave the list.
    std::vector<Ref<GameObject>> doorLocks;
    /// The count is drawn from min to max - 1, and limited to the padlocks listed.
    int minlockedDoor = 0, maxlockedDoor = 0;

    void Start() override;
};
