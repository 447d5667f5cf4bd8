#include "player/ItemPlacer.h"

#include <algorithm>

#include "platform/core/Register.h"
#include "player/ItemCollection.h"

namespace Pranklore_5 {

PL_REGISTER(ItemPlacer)

void ItemPlacer::Start() {
    InteractableItem::Start();
    itemBehaviour = GetComponent<ItemCollection>();
    isHybrid = static_cast<bool>(itemBehaviour);
}

void ItemPlacer::OnDisable() { OnDetected(false); }

void ItemPlacer::OnDetected(bool b) {
    if (b == tooltipShown_) return;
    tooltipShown_ = b;
    if (b) GiveItemInfo();
    else HideItemInfo();
}

bool ItemPlacer::HasDependencies() const {
    return !dependencyItems.empty() &&
           std::find(dependencyItems.begin(), dependencyItems.end(), ItemName::NONE) == dependencyItems.end();
}

void ItemPlacer::CheckDependency(ItemCollection* item, bool& flagToCheck) {
    if (!isInteractable) {
        flagToCheck = false;
        return;
    }
    if (HasDependencies() && item) {
        flagToCheck = std::find(dependencyItems.begin(), dependencyItems.end(), item->itemName) != dependencyItems.end();
        return;
    }
    flagToCheck = item != nullptr;
}

}  // namespace Pranklore_5
