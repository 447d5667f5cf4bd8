/*
 * Registers CollectAbleObjects, which adds no fields or behaviour to its base.
 */
#include "player/legacy/CollectAbleObjects.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(CollectAbleObjects)
