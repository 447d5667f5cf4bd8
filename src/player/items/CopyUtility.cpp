/*
 * Registers a component that only holds copy settings for level-template placers.
 */
#include "player/items/CopyUtility.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(CopyUtility)
