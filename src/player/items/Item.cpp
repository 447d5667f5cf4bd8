#include "player/items/Item.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(Item)
PL_REGISTER(ObservableItem)

}  // namespace Pranklore_5
