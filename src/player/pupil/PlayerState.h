#pragma once

#include "platform/core/Enum.h"

/// The player's state; the hazard values fell the player and fail the level.
PL_ENUM(PlayerState, NORMAL = 0, CROUCH = 1, LOW_ENERGY = 2, ELECTRIC_SHOCK = 3, FALLEN = 4, NONE = 5,
        LIZZARDBITTEN = 6, EXPLOSION = 7, BEES_BITTEN = 8, ELECTRICBOMBEXPLODE = 9)
