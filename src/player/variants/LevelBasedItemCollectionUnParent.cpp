/*
 * Detaches the item once: isExcluded stays set, so a later enable keeps whatever parent the item
 * has by then.
 */
#include "player/variants/LevelBasedItemCollectionUnParent.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(LevelBasedItemCollectionUnParent)

void LevelBasedItemCollectionUnParent::OnEnable() {
    LevelBasedItemCollection::OnEnable();
    if (isExcluded) return;
    isExcluded = true;
    transform().SetParent(nullptr, true);
}

}  // namespace Pranklore_5
