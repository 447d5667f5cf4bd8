/*
 * Registers a plain holder of points that the rats read.
 */
#include "level_content/props/RatManager.h"

#include "platform/core/Register.h"

PL_REGISTER(RatManager)
