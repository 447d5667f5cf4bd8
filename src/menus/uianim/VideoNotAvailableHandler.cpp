/*
 * Holds just the registration of a component type without logic.
 */
#include "menus/uianim/VideoNotAvailableHandler.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(VideoNotAvailableHandler)
