#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"
#include "player/pupil/PlayerState.h"

/// The tasks the player completes by applying items to placers.
PL_ENUM(PlayerTaskName, TV_BREAK = 0, SWITCH_TV_ON = 1, TV_SHORT_CIRCUIT = 2, PERISH_CAKE = 3, CUT_CHAIR_LEG = 4,
        PUT_SPICES_IN_PIZZA = 5)

namespace Pranklore_5 {

class InteractableItem;
class ItemCollection;

/// A spot on a placer where an applied item is set down.
struct PlacementPoint {
    PL_RECORD(PlacementPoint, point, isOccupied, FollowRotation, occupancyObject)

    /// Where the item goes: position and rotation.
    Ref<Transform> point;
    bool isOccupied = false;
    /// The placed item takes the point's local rotation.
    bool FollowRotation = false;
    /// The item that occupies the point.
    Ref<InteractableItem> occupancyObject;

    /// Frees the point.
    void ChangeStatusToIdle();
};

/// A task the player completes by applying every kind it depends on.
struct PlayerTask {
    PL_RECORD(PlayerTask, name, taskName, dependencyItems, isCompleted)

    /// A label for the authors only.
    std::string name;
    PlayerTaskName taskName = PlayerTaskName::TV_BREAK;
    /// Every kind that must be applied.
    std::vector<ItemName> dependencyItems;
    bool isCompleted = false;

    /// Whether the kind is one the task needs.
    bool CanApplyToTask(ItemName item) const;
    /// Completes the task when every needed kind is among `items`.
    void CheckForCompletion(const std::vector<Ref<ItemCollection>>& items);
};

}  // namespace Pranklore_5

/// A pair of kinds that together change the player's state on an action placer.
struct ItemDependency {
    PL_RECORD(ItemDependency, primaryDependencyItem, secondaryDependencyItems, playerPropDependency,
              changeInPlayerState, waitBeforeStateChange, changedStateObjects, R_changeStateObjects_Hide,
              timeForChangeStateObjects, timeForRchangedStateObjects_Hide)

    ItemName primaryDependencyItem = ItemName::NONE;
    /// One kind despite the name; NONE means no second item.
    ItemName secondaryDependencyItems = ItemName::NONE;
    /// A worn prop that protects the player; NONE protects nobody.
    ItemName playerPropDependency = ItemName::NONE;
    PlayerState changeInPlayerState = PlayerState::NONE;
    /// Seconds before the state changes. [Limit: >= 0]
    float waitBeforeStateChange = 0;
    std::vector<Ref<Transform>> changedStateObjects;
    std::vector<Ref<Transform>> R_changeStateObjects_Hide;
    std::vector<float> timeForChangeStateObjects;
    std::vector<float> timeForRchangedStateObjects_Hide;

    bool IsItemLinked(ItemName item) const;
    bool IsItemLinked(ItemName itemName, bool& isPrimaryItem, ItemName& primaryItem) const;
    ItemName GetSecondaryItem() const { return secondaryDependencyItems; }
};
