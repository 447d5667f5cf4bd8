/*
 * Enables the book's AnimationOfObject, if it has one, before the level placer's apply takes care
 * of placing, scoring and point switching.
 */
#include "player/placers/LizardPlaceInBook.h"

#include "level_content/AnimationOfObject.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(LizardPlaceInBook)

void LizardPlaceInBook::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    if (auto* turn = GetComponent<AnimationOfObject>()) turn->SetEnabled(true);
    LevelBasedItemPlacer::ApplyItem(item, point, UseOnInteraction);
}

}  // namespace Pranklore_5
