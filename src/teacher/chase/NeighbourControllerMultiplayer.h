#pragma once

#include "platform/ComponentBase.h"
#include "teacher/chase/NeighbourController.h"

/// The bot teacher of the match against the bot: when the player gets away she roams again
/// instead of going back to a task.
class NeighbourControllerMultiplayer : public NeighbourController {
    PL_COMPONENT(NeighbourControllerMultiplayer, NeighbourController)

    /// She stands, then roams again after a routine step.
    void OnPlayerEscapeTheRange() override;
    /// Out of view she heads for where the player was last, as her new roaming point.
    bool CheckIfPlayerEscapeTheRange() override;
};
