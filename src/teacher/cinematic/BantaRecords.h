#pragma once

#include "platform/core/Enum.h"

/// The secondary character's body animation, the value of its animator integer "BantaState".
PL_ENUM(Banta_Enemy_States, Sit, Eating, ScaredOfWorms, GivingCompliments, GivingFlowers, ScaredOfTeacher,
        CrawlAfterBlast)
