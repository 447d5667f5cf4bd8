/*
 * Sets up collectables and hands their interaction, drop, value copying and kinematic switching on
 * to InteractableItem. Start caches the components on the same object, and a placer found there
 * makes the item a hybrid. GiftCollection shares that start but answers an interaction itself, so
 * the base interaction does not run for it.
 */
#include "player/ItemCollection.h"

#include "game_core/CentralVariables.h"
#include "platform/core/Register.h"
#include "platform/render/Renderer.h"
#include "player/ItemPlacer.h"

namespace Pranklore_5 {

PL_REGISTER(ItemCollection)
PL_REGISTER(FixedPointItem)
PL_REGISTER(GiftCollection)

void ItemCollection::Start() {
    InteractableItem::Start();
    // Captured once, so these are the angles the object has when Start runs, not those it gets
    // later.
    startEulerAngle = transform().eulerAngles();
    rb = GetComponent<platform::Rigidbody>();
    itemPlacer = GetComponent<ItemPlacer>();
    // Derived from the component just found, so it replaces any authored value and agrees with
    // itemPlacer. ItemPlacer::Start sets up the same link from its own side.
    IsHybridCollectible = static_cast<bool>(itemPlacer);
    meshRenderer = GetComponent<platform::MeshRenderer>();
}

void ItemCollection::OnDisable() {
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::single) OnDetected(false);
}

// The collect flight, release and placement are filled in with the hands.
void ItemCollection::TakeItemValuesFrom(ItemCollection* item) { InteractableItem::TakeItemValuesFrom(item); }
void ItemCollection::OnInteraction() { InteractableItem::OnInteraction(); }
void ItemCollection::DropItem(bool isOnlyExcluding) { InteractableItem::DropItem(isOnlyExcluding); }
Routine ItemCollection::Toggle_Kinmatic(bool b, float wait) { return InteractableItem::Toggle_Kinmatic(b, wait); }
void ItemCollection::AddDropForce(Vector3, float) {}
void ItemCollection::ApplyObjectOnPoint(Vector3, float, Vector3, bool) {}
// Deactivates the whole object and not just its mesh, so a placer on the same object goes with it.
void ItemCollection::Hide() { gameObject().SetActive(false); }
void ItemCollection::Select() {}
void ItemCollection::ReduceUsability(bool& isStillUsable) { isStillUsable = false; }
void ItemCollection::OnApply(ItemPlacer*) {}
void ItemCollection::OnRemovedFromPlacer(ItemPlacer*) {}
void ItemCollection::SetParentOfObject() {}
void ItemCollection::SetChildToPlayer() {}
DummyItem* ItemCollection::GetDummyPlacedItem() { return nullptr; }
void ItemCollection::Take_ItemValuesFrom(AutomaticTargetCollectors*) {}
Routine ItemCollection::CollectObject(Ref<GameObject>) { co_return; }
bool ItemCollection::IsItemInThrowState() const { return false; }
void ItemCollection::Toggle_RB(bool) {}
void ItemCollection::RestoreStartRotation() {}
// Clears the flag alone; unlike Hide, this leaves the object active.
void ItemCollection::DisableUsability() { isInteractable = false; }
void ItemCollection::InvokePerishableMesh() {}
void ItemCollection::AddToInventory() {}
void ItemCollection::OnTriggerEnter(platform::Collider&) {}

void FixedPointItem::ApplyObjectOnPoint(Vector3, float, Vector3, bool) {}
void GiftCollection::Start() { ItemCollection::Start(); }
void GiftCollection::OnInteraction() {}
Routine GiftCollection::Flight() { co_return; }

}  // namespace Pranklore_5
