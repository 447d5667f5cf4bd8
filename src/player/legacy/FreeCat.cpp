/*
 * Registers FreeCat, which keeps Interactable's button handling with an empty interaction.
 */
#include "player/legacy/FreeCat.h"

#include "platform/core/Register.h"

PL_REGISTER(FreeCat)
