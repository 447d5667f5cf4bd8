#pragma once

#include "platform/core/Enum.h"

/// What an in-level pickup gives.
PL_ENUM(PerkType, ENERGY_CAN = 0, STAR = 1, UNLIMITEDENERGY = 2)
