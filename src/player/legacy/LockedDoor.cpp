/*
 * Registers LockedDoor, which takes all its behaviour from Interactable.
 */
#include "player/legacy/LockedDoor.h"

#include "platform/core/Register.h"

PL_REGISTER(LockedDoor)
