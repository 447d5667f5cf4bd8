#pragma once

#include "platform/core/Enum.h"

/// Why a level failed; the fail screen shows the popup of the reason.
PL_ENUM(LevelFailCase, PrankFailed = 0, PrankDetected = 1)
