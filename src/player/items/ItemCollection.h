#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/physics/Rigidbody.h"
#include "player/items/InteractableItem.h"
#include "player/pupil/PlayerState.h"

namespace platform {
class MeshRenderer;
}

namespace Pranklore_5 {

class ItemPlacer;
class AutomaticTargetCollectors;

/// A collectable: an item the pupil can pick up, carry, apply, place, throw or drop.
class ItemCollection : public InteractableItem {
    PL_COMPONENT(ItemCollection, InteractableItem)
    PL_FIELDS(itemHoldingProperty, _addingForceMode, isInventoryItem, isReusable, isPerishable, isPlaceableItem,
              isRemovableApplier, isLargeObject, isDroppable, isCoveringItem, followRotationOnPlacement,
              isPersistentItem, isPlacerVisibilityBlocker, thresholdSpeedToHit, waitBeforeShowingPerishableMesh,
              timeBeforeDestroy, startEulerAngle, perishedMesh, reusabilityCount, offsetVectorForPlacement, rb,
              IsHybridCollectible, itemPlacer, meshRenderer)
    PL_METHODS(OnInteraction, InvokePerishableMesh, AddToInventory, DisableUsability, RestoreStartRotation)

    /// The hand pose while held.
    ItemHoldingType itemHoldingProperty = ItemHoldingType::SINGLE_HAND;
    /// How the drop force is applied; by default a change of velocity that ignores the mass.
    platform::ForceMode _addingForceMode = platform::ForceMode::VelocityChange;
    /// The item takes an inventory slot when collected.
    bool isInventoryItem = false;
    /// An apply counts one use down instead of using the item up.
    bool isReusable = true;
    /// A thrown item spoils, changes its look and is destroyed.
    bool isPerishable = false;
    /// An applied item is set onto the placer instead of being consumed.
    bool isPlaceableItem = false;
    /// The item leaves the placer's applied list when it is taken off again.
    bool isRemovableApplier = false;
    /// The item receives no drop force.
    bool isLargeObject = false;
    /// The drop button is pressable while it is held.
    bool isDroppable = true;
    /// Applied, it covers the placer.
    bool isCoveringItem = true;
    /// Placed, it takes back its start rotation.
    bool followRotationOnPlacement = true;
    /// The item came from the stock and returns to it at the level's end.
    bool isPersistentItem = false;
    /// Applied, it hides the placer's renderers.
    bool isPlacerVisibilityBlocker = false;
    /// Units per second at and above which a moving item counts as thrown.
    float thresholdSpeedToHit = 3;
    /// Seconds after a perishing throw before the spoiled look shows. [Limit: >= 0]
    float waitBeforeShowingPerishableMesh = 1;
    /// Seconds after a perishing throw before the item is destroyed. [Limit: >= 0]
    float timeBeforeDestroy = 3;
    /// The world rotation the item had when it started.
    Vector3 startEulerAngle{};
    /// The spoiled look, shown when the item perishes.
    Ref<GameObject> perishedMesh;
    /// Uses left.
    int reusabilityCount = 10;
    /// Added to the target point of a placement move.
    Vector3 offsetVectorForPlacement{0, 0.08f, 0};
    /// The item's physics body, present only while it moves.
    Ref<platform::Rigidbody> rb;
    /// The same object also carries a placer: a tray that takes items and can itself be carried.
    bool IsHybridCollectible = false;
    /// That placer.
    Ref<ItemPlacer> itemPlacer;
    /// The item's own renderer, hidden when it perishes.
    Ref<platform::MeshRenderer> meshRenderer;

    // --- overrides of the interactable's operations ---
    void TakeItemValuesFrom(ItemCollection* item) override;
    /// The collect: the base interaction, then the collect flight.
    void OnInteraction() override;
    /// The release from the hands; `isOnlyExcluding` true means it only leaves the hands.
    void DropItem(bool isOnlyExcluding) override;
    /// After `wait` seconds of scaled time removes the body (`b` true) or makes it dynamic.
    Routine Toggle_Kinmatic(bool b, float wait) override;
    /// The throw: the direction normalised, times the force, times the nominal frame step.
    void AddDropForce(Vector3 direction, float force) override;
    /// The placement move onto a point.
    void ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) override;
    /// Switches the item and its hand model off.
    void Hide() override;
    /// Shows its hand model.
    void Select() override;

    // --- the collectable's own operations ---
    /// Counts one use down; `isStillUsable` reports whether uses remain.
    virtual void ReduceUsability(bool& isStillUsable);
    /// A placer took the item.
    virtual void OnApply(ItemPlacer* placer);
    /// A placer gave the item back.
    virtual void OnRemovedFromPlacer(ItemPlacer* placer);
    /// Parents the item to the player's camera, keeping its world position.
    virtual void SetParentOfObject();
    /// The end of the collect flight: into the hands, switched off.
    virtual void SetChildToPlayer();
    /// The item's hand model, or null.
    virtual DummyItem* GetDummyPlacedItem();
    /// Runs TakeItemValuesFrom with the target collector's collectable.
    virtual void Take_ItemValuesFrom(AutomaticTargetCollectors* item);

    /// The collect flight.
    Routine CollectObject(Ref<GameObject> collectObj);
    /// The collect flight ends in the hands: not for a worn item without `isHandHoldingItem`.
    bool IsHeldInHands() const;
    /// Has a dynamic body moving at `thresholdSpeedToHit` or faster.
    bool IsItemInThrowState() const;
    /// Adds a dynamic body (true) or removes the body at once (false).
    void Toggle_RB(bool b);
    /// Takes back the world rotation it started with.
    void RestoreStartRotation();
    /// Stops being interactable.
    void DisableUsability();
    /// Shows the spoiled look and hides the renderer.
    void InvokePerishableMesh();
    /// Takes the first free slot and becomes the held item.
    void AddToInventory();

    void Start() override;
    /// In single play a disabled collectable never keeps the interact button.
    void OnDisable() override;
    /// The template merge of collectables.
    void OnTriggerEnter(platform::Collider& other) override;

    /// Starts Toggle_Kinmatic on the item and keeps its handle, so the next collect or release
    /// cancels it with the item's own pending switches.
    void StartBodySwitch(bool b, float wait);

protected:
    /// The first part of the collect: body off, off any placer, and in single play the flight
    /// toward the camera.
    Routine FlyTowardCamera(Ref<GameObject> collectObj);
    /// Stops the running collect flight and the pending body switches, so a stale timer never
    /// acts on a later release.
    void CancelPendingMotion();
    RoutineHandle flight_;
    std::vector<RoutineHandle> bodySwitches_;
};

}  // namespace Pranklore_5
