#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/placers/LevelBasedItemPlacer.h"

namespace Pranklore_5 {

/// A hybrid tray's placer: it takes items only once the tray stands on a placer of a listed kind.
class NotificationBasedItemPlacer : public LevelBasedItemPlacer {
    PL_COMPONENT(NotificationBasedItemPlacer, LevelBasedItemPlacer)
    PL_FIELDS(canPlaceObjects, desiredPlacersForNotification)

    bool canPlaceObjects = false;
    std::vector<ItemName> desiredPlacersForNotification;

    NotificationBasedItemPlacer() { isMainTask = true; }

    virtual void CheckForPlacer(ItemPlacer* placer, bool isPlacing);
    void Toggle_CanPlace(bool b, bool isPlacing);

    void TakePlacerValuesFrom(ItemPlacer* placer) override;
    void CheckDependency(ItemCollection* item, bool& flagToCheck) override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Pranklore_5
