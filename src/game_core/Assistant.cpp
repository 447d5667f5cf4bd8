/*
 * Adds the briefing component to the platform's type registry, nothing more.
 */
#include "game_core/Assistant.h"

#include "platform/core/Register.h"

PL_REGISTER(Assistant)
