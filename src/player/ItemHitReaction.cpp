/*
 * Registers a component that carries hit flags and an item reference.
 */
#include "player/ItemHitReaction.h"

#include "platform/core/Register.h"
#include "player/ItemCollection.h"

PL_REGISTER(ItemHitReaction)
