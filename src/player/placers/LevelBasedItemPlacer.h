#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/placers/AnimatedItemPlacer.h"

class RedirectToMe;

namespace Pranklore_5 {

/// A placer of the level's prank: desired items open its success point, restricted ones its fail point.
class LevelBasedItemPlacer : public AnimatedItemPlacer {
    PL_COMPONENT(LevelBasedItemPlacer, AnimatedItemPlacer)
    PL_FIELDS(desiredItems, restricteditems, isMainTask, isCriticalTask, levelSucessPoint, levelFailPoint)

    std::vector<ItemName> desiredItems;
    std::vector<ItemName> restricteditems;
    bool isMainTask = true;
    bool isCriticalTask = false;
    Ref<RedirectToMe> levelSucessPoint;
    Ref<RedirectToMe> levelFailPoint;

    virtual bool IsDesiredItem(ItemCollection* item) const;
    virtual bool IsRestrictedItem(ItemCollection* item) const;
    /// An applied item's kind is restricted.
    bool HasRestrictedItem() const;

    void TakePlacerValuesFrom(ItemPlacer* placer) override;
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    void RemoveFromPlacer(ItemCollection* item, bool isCollectingFromPlacer) override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Pranklore_5
