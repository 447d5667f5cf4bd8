/*
 * Registers the component and defines no behaviour here.
 */
#include "level_content/props/FridgeDoorScript.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(FridgeDoorScript)
