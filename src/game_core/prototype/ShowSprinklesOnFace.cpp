/*
 * Registers the component; it has no other code to define.
 */
#include "game_core/prototype/ShowSprinklesOnFace.h"

#include "platform/core/Register.h"

PL_REGISTER(ShowSprinklesOnFace)
