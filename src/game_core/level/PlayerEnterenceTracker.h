#pragma once

#include "game_core/level/LevelRecords.h"
#include "platform/ComponentBase.h"

/// Records the door or window through which the player enters the house.
class PlayerEnterenceTracker : public Behaviour {
    PL_COMPONENT(PlayerEnterenceTracker, Behaviour)
    PL_FIELDS(enterenceType, enterenceId)

    EnterenceType enterenceType = EnterenceType::door;
    /// The index of the door or window in the lock managers' lists.
    int enterenceId = 0;

    void OnTriggerEnter(platform::Collider& other) override;
};
