/*
 * Matches item kinds against tasks and dependency pairs. A task compares its needed kinds with the
 * applied items and reports its completion once; a pair tells whether a kind belongs to it and in
 * which role.
 */
#include "player/placers/PlacerRecords.h"

#include <algorithm>

#include "platform/Engine.h"
#include "player/items/ItemCollection.h"
#include "player/placers/PlacerSupport.h"
#include "player/placers/PlayerTaskManager.h"

namespace Pranklore_5 {

void PlacementPoint::ChangeStatusToIdle() {
    isOccupied = false;
    occupancyObject.Reset();
}

bool PlayerTask::CanApplyToTask(ItemName item) const { return placer_support::Holds(dependencyItems, item); }

void PlayerTask::CheckForCompletion(const std::vector<Ref<ItemCollection>>& items) {
    // A task that needs nothing stays open instead of completing on the first check.
    if (isCompleted || dependencyItems.empty()) return;
    for (ItemName needed : dependencyItems) {
        const bool applied = std::any_of(items.begin(), items.end(), [needed](const Ref<ItemCollection>& item) {
            return item && item->itemName == needed;
        });
        // One missing kind ends the check: with A and B needed and only A applied, B fails.
        if (!applied) return;
    }
    if (PlayerTaskManager::Instance) PlayerTaskManager::Instance->AddToCompletedTasks(taskName);
    isCompleted = true;
}

}  // namespace Pranklore_5

bool ItemDependency::IsItemLinked(ItemName item) const {
    return item == primaryDependencyItem || item == secondaryDependencyItems;
}

// `primaryItem` is written only on a secondary match; otherwise the caller's value stays.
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
