/*
 * Registers a marker component that adds no behaviour of its own.
 */
#include "player/inventory/AddItemToInventory.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(AddItemToInventory)
