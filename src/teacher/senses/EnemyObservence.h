#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/physics/Physics.h"
#include "player/items/ItemKinds.h"

class EnemyAI;
class NeighbourController;
namespace Pranklore_5 {
class EnemyObserveableItem;
}
namespace platform {
class Collider;
class LipSync;
}  // namespace platform

/// The teacher's noticing trigger, on a child of her object: an item she can notice that enters
/// it gets one draw of her memory. She falls for it (steps into a trap where she is, or walks to
/// a sounding or a visible item and plays its encounter there) or sees through it (its dodge).
class EnemyObservence : public Behaviour {
    PL_COMPONENT(EnemyObservence, Behaviour)
    PL_FIELDS(lipSyncReference, neighbourController, pointForRaycast, eatables, itemToObserve, nearestNavPointOfItem,
              isItemInVisibleRange, isItemVisible, enemyAI)
    PL_METHODS(DecideWhatToDo, EncounterToTrapItem, DodgeTrapItem, DodgeItemWithSoundRange, DodgeVisibleItem,
               StartNavToEncounterVisibleItem, StartNavToEncounterItemWithSoundRange, EnableMyCollider,
               DisableMyCollider)

    /// Used only by PlayDialogue, which nothing starts.
    Ref<platform::LipSync> lipSyncReference;
    Ref<NeighbourController> neighbourController;
    /// Origin of the visibility ray (her eyes).
    Ref<GameObject> pointForRaycast;
    /// Read by no behaviour.
    std::vector<ItemName> eatables;
    /// The item being considered.
    Ref<Pranklore_5::EnemyObserveableItem> itemToObserve;
    /// Where she walks to reach the item: its position.
    Vector3 nearestNavPointOfItem{0.0f};
    /// The item is inside the trigger.
    bool isItemInVisibleRange = false;
    /// A visible item was seen; never cleared while the scene lasts, so she walks to one per play.
    bool isItemVisible = false;
    /// The last visibility ray's hit.
    platform::RaycastHit hit;
    /// Taken from `neighbourController` at start.
    Ref<EnemyAI> enemyAI;

    /// One draw of her memory: encounter or dodge, by the item's kind.
    virtual void DecideWhatToDo();
    /// Waits until the item in range is in plain view, then sets off toward it.
    virtual Routine CheckItemVisibility();
    /// One ray from her eyes toward the item, against the walls and the items.
    bool CanSeeItemDirectly();
    /// A trap: the encounter at once, wherever she stands.
    void EncounterToTrapItem();
    void DodgeTrapItem();
    void DodgeItemWithSoundRange();
    void DodgeVisibleItem();
    void StartNavToEncounterVisibleItem();
    void StartNavToEncounterItemWithSoundRange();
    Vector3 GetNavPointToReachItem() const { return nearestNavPointOfItem; }
    /// The object of the item being considered, or none.
    GameObject* GetObservingItem() const;
    /// She fell for an item of the kind: its chance falls by a quarter.
    void ActionOnReachedItemToObserve(ItemName itemName);
    void EnableMyCollider();
    void DisableMyCollider();
    /// Waits `wait`, then plays the clip through `lipSyncReference`.
    Routine PlayDialogue(float wait, AudioClip dialogueClip);

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void SetMyCollider(bool on);
    void Dodge();
    void StartNavToItem();
};
