/*
 * Registers the component type, which adds no behaviour of its own.
 */
#include "player/legacydoors/DoorOpenTutorial.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DoorOpenTutorial)
