#pragma once

#include "platform/ComponentBase.h"
#include "player/placers/LevelBasedItemPlacer.h"

namespace Pranklore_5 {

/// The book that takes the lizard: a short turn of the book, then the level placer's apply.
class LizardPlaceInBook : public LevelBasedItemPlacer {
    PL_COMPONENT(LizardPlaceInBook, LevelBasedItemPlacer)

    LizardPlaceInBook() { isMainTask = true; }

    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
};

}  // namespace Pranklore_5
