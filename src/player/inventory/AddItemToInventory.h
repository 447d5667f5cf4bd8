#pragma once

#include "platform/ComponentBase.h"

/// An authored marker with an inventory id; it does nothing.
class AddItemToInventory : public Behaviour {
    PL_COMPONENT(AddItemToInventory, Behaviour)
    PL_FIELDS(inventoryId)

    int inventoryId = 0;
};
