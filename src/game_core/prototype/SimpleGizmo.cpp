/*
 * Registers the component, whose fields are plain authored data.
 */
#include "game_core/prototype/SimpleGizmo.h"

#include "platform/core/Register.h"

PL_REGISTER(SimpleGizmo)
