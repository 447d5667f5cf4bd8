#include "player/ItemPlacer.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/render/Renderer.h"
#include "player/ItemCollection.h"
#include "teacher/RedirectToMe.h"

PL_REGISTER(BreakfastLvlManager)

namespace Pranklore_5 {

PL_REGISTER(ItemPlacer)
PL_REGISTER(AnimatedItemPlacer)
PL_REGISTER(LevelBasedItemPlacer)
PL_REGISTER(ActionBasedItemPlacer)
PL_REGISTER(NotificationBasedItemPlacer)
PL_REGISTER(LizardPlaceInBook)
PL_REGISTER(PlayerTaskManager)

void PlacementPoint::ChangeStatusToIdle() {
    isOccupied = false;
    occupancyObject.Reset();
}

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

// The apply, give-back, cover and merge paths are filled in with the placers.
void ItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) { InteractableItem::TakePlacerValuesFrom(placer); }
void ItemPlacer::ItemBasedObjectsEnabling(ItemCollection*) {}
void ItemPlacer::ItemBasedObjectsDisabling(ItemCollection*) {}
void ItemPlacer::ItemRemovalObjectsEnabling(ItemCollection*) {}
void ItemPlacer::ItemRemovalObjectsDisabling(ItemCollection*) {}
void ItemPlacer::ApplyItem(ItemCollection*, PlacementPoint*, bool) {}
void ItemPlacer::RemoveFromPlacer(ItemCollection*, bool) {}
PlacementPoint* ItemPlacer::GetPlacementPoint(Vector3) { return nullptr; }
void ItemPlacer::RemoveAllPlacedItems() {}
bool ItemPlacer::HasItem(ItemName) const { return false; }
void ItemPlacer::Toggle_Placer_Covered(bool, bool) {}
void ItemPlacer::InvokeDisabling() {}
void ItemPlacer::OnTriggerEnter(platform::Collider&) {}

bool PlayerTask::CanApplyToTask(ItemName) const { return false; }
void PlayerTask::CheckForCompletion(const std::vector<Ref<ItemCollection>>&) {}

void AnimatedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool use) {
    ItemPlacer::ApplyItem(item, point, use);
}

bool LevelBasedItemPlacer::IsDesiredItem(ItemCollection*) const { return false; }
bool LevelBasedItemPlacer::IsRestrictedItem(ItemCollection*) const { return false; }
bool LevelBasedItemPlacer::HasRestrictedItem() const { return false; }
void LevelBasedItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) { ItemPlacer::TakePlacerValuesFrom(placer); }
void LevelBasedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool use) {
    AnimatedItemPlacer::ApplyItem(item, point, use);
}
void LevelBasedItemPlacer::RemoveFromPlacer(ItemCollection* item, bool c) { ItemPlacer::RemoveFromPlacer(item, c); }
void LevelBasedItemPlacer::OnTriggerEnter(platform::Collider&) {}

void ActionBasedItemPlacer::ChangeStateAfterDependency(ItemDependency&) {}
void ActionBasedItemPlacer::ChangeState() {}
void ActionBasedItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) { LevelBasedItemPlacer::TakePlacerValuesFrom(placer); }
void ActionBasedItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool use) {
    LevelBasedItemPlacer::ApplyItem(item, point, use);
}
bool ActionBasedItemPlacer::HasDependencies() const { return !dependencyObjects.empty(); }
void ActionBasedItemPlacer::CheckDependency(ItemCollection* item, bool& flag) { ItemPlacer::CheckDependency(item, flag); }
void ActionBasedItemPlacer::OnTriggerEnter(platform::Collider&) {}

void NotificationBasedItemPlacer::CheckForPlacer(ItemPlacer*, bool) {}
void NotificationBasedItemPlacer::Toggle_CanPlace(bool b, bool) { canPlaceObjects = b; }
void NotificationBasedItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) {
    LevelBasedItemPlacer::TakePlacerValuesFrom(placer);
}
void NotificationBasedItemPlacer::CheckDependency(ItemCollection* item, bool& flag) {
    ItemPlacer::CheckDependency(item, flag);
    flag = flag && canPlaceObjects;
}
void NotificationBasedItemPlacer::OnTriggerEnter(platform::Collider&) {}

void LizardPlaceInBook::ApplyItem(ItemCollection* item, PlacementPoint* point, bool use) {
    LevelBasedItemPlacer::ApplyItem(item, point, use);
}

void PlayerTaskManager::AddToCompletedTasks(PlayerTaskName taskName) { task.push_back(taskName); }
void PlayerTaskManager::Awake() { Instance = this; }

}  // namespace Pranklore_5

bool ItemDependency::IsItemLinked(ItemName item) const {
    return item == primaryDependencyItem || item == secondaryDependencyItems;
}
bool ItemDependency::IsItemLinked(ItemName itemName, bool& isPrimaryItem, ItemName& primaryItem) const {
    isPrimaryItem = false;
    if (itemName == primaryDependencyItem) {
        isPrimaryItem = true;
        return true;
    }
    if (itemName == secondaryDependencyItems) {
        primaryItem = primaryDependencyItem;
        return true;
    }
    return false;
}

void BreakfastLvlManager::OnTriggerEnter(platform::Collider& other) { LevelBasedItemPlacer::OnTriggerEnter(other); }
