/*
 * Judges applied items against the desired and restricted kinds, then adjusts the level's
 * favourable points and switches the success and fail points. The animated placer's apply runs
 * first, so the verdict already includes the new item. Without a running level the scoring is
 * skipped, but the points can still switch. A merge from a level copy goes ahead only when both
 * placers have the same item name.
 */
#include "player/placers/LevelBasedItemPlacer.h"

#include <algorithm>

#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/ItemCollection.h"
#include "player/placers/PlacerSupport.h"
#include "teacher/distraction/RedirectToMe.h"

namespace Pranklore_5 {

PL_REGISTER(LevelBasedItemPlacer)

namespace {

/// The running level's description; none before a level is built.
using level_hub::CurrentLevel;

void SwitchPoint(const Ref<RedirectToMe>& point, bool on) {
    if (point) point->gameObject().SetActive(on);
}

}  // namespace

bool LevelBasedItemPlacer::IsDesiredItem(ItemCollection* item) const {
    return item && placer_support::Holds(desiredItems, item->itemName);
}

bool LevelBasedItemPlacer::IsRestrictedItem(ItemCollection* item) const {
    return item && placer_support::Holds(restricteditems, item->itemName);
}

bool LevelBasedItemPlacer::HasRestrictedItem() const {
    // Looks at everything still recorded as applied, not just the latest item.
    return std::any_of(itemsApplied.begin(), itemsApplied.end(), [this](const Ref<ItemCollection>& item) {
        return item && placer_support::Holds(restricteditems, item->itemName);
    });
}

void LevelBasedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    AnimatedItemPlacer::ApplyItem(item, point, UseOnInteraction);
    if (!item) return;
    LevelData* level = CurrentLevel();
    if (IsDesiredItem(item)) {
        // One restricted item among those applied withholds success. A kind listed as both desired
        // and restricted therefore blocks itself, since it is already recorded by now.
        if (HasRestrictedItem()) return;
        if (isMainTask && levelSucessPoint) {
            if (!level || !level->HasNegativeScenario()) {
                SwitchPoint(levelSucessPoint, true);
                SwitchPoint(levelFailPoint, false);
            } else {
                // In a level with a negative scenario, the desired item opens the fail point
                // instead, and the success point is left as it was.
                SwitchPoint(levelFailPoint, true);
            }
        }
        if (level) level->AddToFavourablePoints(true);
    } else if (IsRestrictedItem(item)) {
        // Restricted items have an effect only on a main task that has a fail point.
        if (!isMainTask || !levelFailPoint) return;
        if (isCriticalTask && level) level->AddToFavourablePoints(false);
        SwitchPoint(levelFailPoint, true);
        // Only a critical task closes the success point; otherwise it keeps its state beside the
        // opened fail point.
        if (isCriticalTask) SwitchPoint(levelSucessPoint, false);
    }
}

void LevelBasedItemPlacer::RemoveFromPlacer(ItemCollection* item, bool isCollectingFromPlacer) {
    ItemPlacer::RemoveFromPlacer(item, isCollectingFromPlacer);
    // A main task keeps its score when an item is removed; only other placers report the removal
    // to the level.
    if (!item || isMainTask) return;
    LevelData* level = CurrentLevel();
    if (!level) return;
    if (IsDesiredItem(item)) level->RemoveFromFavourablePoints(true);
    if (IsRestrictedItem(item)) level->RemoveFromFavourablePoints(false);
}

void LevelBasedItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) {
    if (!placer || placer->itemName != itemName) {
        InteractableItem::TakePlacerValuesFrom(placer);  // reports the mismatch
        return;
    }
    // A plain ItemPlacer as source skips this block and supplies only the shared settings.
    // isMainTask is not copied, so the receiver keeps its own.
    if (auto* level = dynamic_cast<LevelBasedItemPlacer*>(placer)) {
        desiredItems = level->desiredItems;
        restricteditems = level->restricteditems;
        isCriticalTask = level->isCriticalTask;
        levelSucessPoint = level->levelSucessPoint;
        levelFailPoint = level->levelFailPoint;
    }
    ItemPlacer::TakePlacerValuesFrom(placer);
    placer->gameObject().SetActive(false);
}

void LevelBasedItemPlacer::OnTriggerEnter(platform::Collider& other) {
    if (ItemPlacer* copy = TemplateCopyOf(other, LevelBasedItemPlacer::StaticType())) TakePlacerValuesFrom(copy);
}

}  // namespace Pranklore_5
