/*
 * Registers a component that holds two sprites and a speed.
 */
#include "level_content/effects/BlinkInRadar.h"

#include "platform/core/Register.h"

PL_REGISTER(BlinkInRadar)
