/*
 * Registers the component so that objects can carry it, and adds no behaviour.
 */
#include "game_core/tutorials/RotateTutorialScript.h"

#include "platform/core/Register.h"

PL_REGISTER(RotateTutorialScript)
