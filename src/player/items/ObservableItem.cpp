/*
 * Registers the observable item type, whose behaviour comes from Item.
 */
#include "player/items/ObservableItem.h"

#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(ObservableItem)

}  // namespace Pranklore_5
