#pragma once

#include "platform/Engine.h"

/// The player's side of the energy: forwards the action costs.
class PlayerEnergyHandler : public Behaviour {
    PL_COMPONENT(PlayerEnergyHandler, Behaviour)
    PL_METHODS(ConsumeJumpEnergy)

    /// The cost of a jump.
    void ConsumeJumpEnergy();
    /// The cost of a hard landing or a trap.
    void ConsumeLongJumpEnergy(float damage);
};
