/*
 * Registers a component whose small methods are defined in its header.
 */
#include "player/items/DropScript.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DropScript)
