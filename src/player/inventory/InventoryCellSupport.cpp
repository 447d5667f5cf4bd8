/*
 * Switches an optional game object on or off, skipping an unset reference.
 */
#include "player/inventory/InventoryCellSupport.h"

#include "platform/Engine.h"

namespace inventory_cell_support {

void Show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace inventory_cell_support
