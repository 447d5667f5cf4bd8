#pragma once

#include "platform/core/Enum.h"

/// The iced pool's animator triggers, sent by the value's name.
PL_ENUM(PoolAnimationTrigger, ShowCracksInIce, MeltIceWithSalt, BreakIceWithVexa)
