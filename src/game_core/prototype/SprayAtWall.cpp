/*
 * Registers the component; it has no other code to define.
 */
#include "game_core/prototype/SprayAtWall.h"

#include "platform/core/Register.h"

PL_REGISTER(SprayAtWall)
