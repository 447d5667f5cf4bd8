/*
 * Registers the Item component; its fields and empty hook live in the header.
 */
#include "player/items/Item.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(Item)

}  // namespace Pranklore_5
