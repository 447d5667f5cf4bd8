/*
 * Puts a gate in front of the level placer: an item fits only while canPlaceObjects is set, and it
 * starts out false. CheckForPlacer and Toggle_CanPlace set the gate, and CheckDependency reads it.
 */
#include "player/placers/NotificationBasedItemPlacer.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/placers/PlacerSupport.h"

namespace Pranklore_5 {

PL_REGISTER(NotificationBasedItemPlacer)

void NotificationBasedItemPlacer::CheckForPlacer(ItemPlacer* placer, bool isPlacing) {
    // A null placer, an unlisted kind or a call with isPlacing false closes the gate again.
    canPlaceObjects = isPlacing && placer && placer_support::Holds(desiredPlacersForNotification, placer->itemName);
}

void NotificationBasedItemPlacer::Toggle_CanPlace(bool b, bool isPlacing) { canPlaceObjects = b && isPlacing; }

void NotificationBasedItemPlacer::CheckDependency(ItemCollection* item, bool& flagToCheck) {
    ItemPlacer::CheckDependency(item, flagToCheck);
    // The gate can only narrow the base answer, never turn a refusal into a fit.
    flagToCheck = flagToCheck && canPlaceObjects;
}

void NotificationBasedItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) {
    LevelBasedItemPlacer::TakePlacerValuesFrom(placer);
    if (auto* notification = dynamic_cast<NotificationBasedItemPlacer*>(placer)) {
        desiredPlacersForNotification = notification->desiredPlacersForNotification;
        // Taking this flag from a level copy makes the receiver ignore later trigger entries.
        isLevelObject = notification->isLevelObject;
    }
}

void NotificationBasedItemPlacer::OnTriggerEnter(platform::Collider& other) {
    if (isLevelObject) return;
    LevelBasedItemPlacer::OnTriggerEnter(other);
    if (ItemPlacer* copy = TemplateCopyOf(other, NotificationBasedItemPlacer::StaticType()))
        TakePlacerValuesFrom(copy);
}

}  // namespace Pranklore_5
