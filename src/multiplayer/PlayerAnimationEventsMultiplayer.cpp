/*
 * Registers the component; its animation event receivers are empty, defined in the header.
 */
#include "multiplayer/PlayerAnimationEventsMultiplayer.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PlayerAnimationEventsMultiplayer)
