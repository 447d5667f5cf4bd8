/*
 * Registers a marker component that has no fields or behaviour of its own.
 */
#include "menus/wheel/Needle.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(Needle)
