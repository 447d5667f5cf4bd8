#include "player/PlayerEnergyHandler.h"

#include "platform/core/Register.h"

PL_REGISTER(PlayerEnergyHandler)

// Player actions cost no energy: the costs are reported here and leave the energy as it is.
void PlayerEnergyHandler::ConsumeJumpEnergy() {}

void PlayerEnergyHandler::ConsumeLongJumpEnergy(float damage) { (void)damage; }
