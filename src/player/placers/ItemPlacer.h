#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "player/PlayerState.h"
#include "player/items/InteractableItem.h"

namespace platform {
class Animator;
class Renderer;
}  // namespace platform

class RedirectToMe;

/// The tasks the player completes by applying items to placers.
PL_ENUM(PlayerTaskName, TV_BREAK = 0, SWITCH_TV_ON = 1, TV_SHORT_CIRCUIT = 2, PERISH_CAKE = 3, CUT_CHAIR_LEG = 4,
        PUT_SPICES_IN_PIZZA = 5)

namespace Pranklore_5 {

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

/// A spot in the house that takes a carried item of the kinds it depends on.
class ItemPlacer : public InteractableItem {
    PL_COMPONENT(ItemPlacer, InteractableItem)
    PL_FIELDS(dependencyItems, placementPoints, itemsApplied, playerTasks, isHybrid, itemBehaviour, meshObjects,
              enable_itemBasedObjectsHandling_OnPlacement, disble_itemBasedObjectsHandling_OnPlacement,
              enable_itemBasedObjectsHandling_OnRemoval, disble_itemBasedObjectsHandling_OnRemoval)
    PL_METHODS(InvokeDisabling, RemoveAllPlacedItems)

    /// The kinds the placer takes; empty, or holding NONE, takes any held item.
    std::vector<ItemName> dependencyItems;
    /// Where applied items are set down.
    std::vector<PlacementPoint> placementPoints;
    /// Every item applied so far, each once.
    std::vector<Ref<ItemCollection>> itemsApplied;
    /// The tasks an apply may complete.
    std::vector<PlayerTask> playerTasks;
    /// The same object also carries a collectable (a tray that can itself be carried).
    bool isHybrid = false;
    /// That collectable.
    Ref<ItemCollection> itemBehaviour;
    /// The placer's renderers, hidden while an item that blocks its visibility sits on it.
    std::vector<Ref<platform::Renderer>> meshObjects;
    /// Objects switched by the kind of an item placed on or removed from the placer.
    std::vector<ItemBasedObjectsHandling> enable_itemBasedObjectsHandling_OnPlacement,
        disble_itemBasedObjectsHandling_OnPlacement, enable_itemBasedObjectsHandling_OnRemoval,
        disble_itemBasedObjectsHandling_OnRemoval;

    /// The placer is also a collectable.
    bool IsHybridNature() const { return isHybrid; }
    /// Marks the placer as also a collectable or not.
    void IsHybridNature(bool value) { isHybrid = value; }

    void TakePlacerValuesFrom(ItemPlacer* placer) override;
    /// Shows or hides the placer's tooltip once per change; a placer never binds the interact button.
    void OnDetected(bool b) override;

    virtual void ItemBasedObjectsEnabling(ItemCollection* item);
    virtual void ItemBasedObjectsDisabling(ItemCollection* item);
    virtual void ItemRemovalObjectsEnabling(ItemCollection* item);
    virtual void ItemRemovalObjectsDisabling(ItemCollection* item);
    /// Takes the item; `point` may be null.
    virtual void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction);
    /// Gives an item back; `isCollectingFromPlacer` when the player collects it off the placer.
    virtual void RemoveFromPlacer(ItemCollection* item, bool isCollectingFromPlacer);
    /// The list is not empty and names no NONE.
    virtual bool HasDependencies() const;
    /// Whether the held item (null for empty hands) fits.
    virtual void CheckDependency(ItemCollection* item, bool& flagToCheck);

    /// The free point nearest to `touchPoint`, or null.
    PlacementPoint* GetPlacementPoint(Vector3 touchPoint);
    /// Gives back every applied item once.
    void RemoveAllPlacedItems();
    /// An applied item has that kind.
    bool HasItem(ItemName itemName) const;
    /// Covers or uncovers the placer.
    void Toggle_Placer_Covered(bool b, bool isVisibilityBlocking);
    /// Makes the placer unusable and disables it.
    void InvokeDisabling();

    void Start() override;
    /// A disabled placer hides its tooltip.
    void OnDisable() override;
    /// The template merge of placers.
    void OnTriggerEnter(platform::Collider& other) override;

protected:
    /// The placer of `type` on the entering object when it is a level copy this scene placer may
    /// take settings from; null otherwise, and always on a level copy itself.
    ItemPlacer* TemplateCopyOf(platform::Collider& other, const platform::TypeInfo& type) const;

private:
    /// Starts the timed switches of the first entry for the item's kind.
    void SwitchByItem(const std::vector<ItemBasedObjectsHandling>& entries, const ItemCollection* item, bool on,
                      bool mayDisablePlacer);

    bool tooltipShown_ = false;
};

/// A placer that plays animator triggers when it takes an item.
class AnimatedItemPlacer : public ItemPlacer {
    PL_COMPONENT(AnimatedItemPlacer, ItemPlacer)
    PL_FIELDS(useAnimator, usePostApplyAnimation, _placerAnimator, animatorString, postAnimatorString)

    bool useAnimator = false;
    bool usePostApplyAnimation = false;
    Ref<platform::Animator> _placerAnimator;
    std::string animatorString;
    std::string postAnimatorString;

    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
};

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

namespace Pranklore_5 {

/// A placer that changes the player's state once its pair of kinds is applied (a shock, a bite).
class ActionBasedItemPlacer : public LevelBasedItemPlacer {
    PL_COMPONENT(ActionBasedItemPlacer, LevelBasedItemPlacer)
    PL_FIELDS(dependencyObjects, copyDependencies, DisableSelfAppearance, selfMeshes, state)
    PL_METHODS(ChangeState)

    std::vector<ItemDependency> dependencyObjects;
    bool copyDependencies = false;
    bool DisableSelfAppearance = false;
    std::vector<Ref<platform::Renderer>> selfMeshes;
    /// The state waiting to be applied.
    PlayerState state = PlayerState::NONE;

    virtual void ChangeStateAfterDependency(ItemDependency& dependency);
    /// Hands `state` to the player.
    void ChangeState();

    void TakePlacerValuesFrom(ItemPlacer* placer) override;
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    bool HasDependencies() const override;
    void CheckDependency(ItemCollection* item, bool& flagToCheck) override;
    void OnTriggerEnter(platform::Collider& other) override;
};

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

/// The book that takes the lizard: a short turn of the book, then the level placer's apply.
class LizardPlaceInBook : public LevelBasedItemPlacer {
    PL_COMPONENT(LizardPlaceInBook, LevelBasedItemPlacer)

    LizardPlaceInBook() { isMainTask = true; }

    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
};

}  // namespace Pranklore_5

/// The breakfast level's placer; its two points are declared for the authors only.
class BreakfastLvlManager : public Pranklore_5::LevelBasedItemPlacer {
    PL_COMPONENT(BreakfastLvlManager, Pranklore_5::LevelBasedItemPlacer)
    PL_FIELDS(enemyRedirectToMeLvlFail, enemyRedirectToMeLvlComplete)

    Ref<RedirectToMe> enemyRedirectToMeLvlFail;
    Ref<RedirectToMe> enemyRedirectToMeLvlComplete;

    void OnTriggerEnter(platform::Collider& other) override;
};

namespace Pranklore_5 {

/// The completed player tasks of the level.
class PlayerTaskManager : public Behaviour {
    PL_COMPONENT(PlayerTaskManager, Behaviour)
    PL_FIELDS(task)

    /// The manager of the running level; reads null once it is destroyed.
    inline static Ref<PlayerTaskManager> Instance;

    /// Completed tasks in order, duplicates allowed.
    std::vector<PlayerTaskName> task;

    void AddToCompletedTasks(PlayerTaskName taskName);

    void Awake() override;
};

}  // namespace Pranklore_5
