/*
 * Checks, takes, holds and gives back items at one spot, switching scene objects and advancing
 * tasks as it does so. CheckDependency tells whether a held item fits, GetPlacementPoint finds a
 * free point, ApplyItem records and attaches the item, and RemoveFromPlacer detaches it and frees
 * its point. ApplyItem does not repeat the fit check. The itemsApplied list ties these together:
 * HasItem, the tasks and RemoveAllPlacedItems all read it. On a trigger entry, a scene placer
 * takes over the settings of a level copy and switches that copy off.
 */
#include "player/placers/ItemPlacer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "player/items/CopyUtility.h"
#include "player/items/ItemCollection.h"
#include "player/placers/PlacerSupport.h"

namespace Pranklore_5 {

PL_REGISTER(ItemPlacer)

void ItemPlacer::Start() {
    InteractableItem::Start();
    // A collectable on the same object is what makes the placer hybrid; this replaces any value
    // isHybrid had before.
    itemBehaviour = GetComponent<ItemCollection>();
    isHybrid = static_cast<bool>(itemBehaviour);
}

// Going through OnDetected means nothing is hidden unless a tooltip is showing.
void ItemPlacer::OnDisable() { OnDetected(false); }

void ItemPlacer::OnDetected(bool b) {
    if (b == tooltipShown_) return;
    tooltipShown_ = b;
    if (b) GiveItemInfo();
    else HideItemInfo();
}

bool ItemPlacer::HasDependencies() const {
    return !dependencyItems.empty() && !placer_support::Holds(dependencyItems, ItemName::NONE);
}

void ItemPlacer::CheckDependency(ItemCollection* item, bool& flagToCheck) {
    if (!isInteractable) {
        flagToCheck = false;
        return;
    }
    if (HasDependencies() && item) {
        flagToCheck = placer_support::Holds(dependencyItems, item->itemName);
        return;
    }
    // Reached when any item is welcome or the hands are empty, so a null item is refused even by a
    // placer without dependencies.
    flagToCheck = item != nullptr;
}

// Occupied points and points without a transform are skipped. With free points at distances 3, 2
// and 2, the second is returned. The pointer leads into placementPoints, so do not keep it across
// TakePlacerValuesFrom, which reassigns that vector.
PlacementPoint* ItemPlacer::GetPlacementPoint(Vector3 touchPoint) {
    PlacementPoint* nearest = nullptr;
    float best = 0;
    for (PlacementPoint& candidate : placementPoints) {
        if (candidate.isOccupied || !candidate.point) continue;
        const float distance = platform::Distance(candidate.point->position(), touchPoint);
        // Strictly nearer only, so the earlier of two equal points wins.
        if (!nearest || distance < best) {
            nearest = &candidate;
            best = distance;
        }
    }
    return nearest;
}

void ItemPlacer::SwitchByItem(const std::vector<ItemBasedObjectsHandling>& entries, const ItemCollection* item,
                              bool on, bool mayDisablePlacer) {
    if (!item) return;
    // Only the first entry for the item's kind is used; later entries for the same kind have no
    // effect.
    auto entry = std::find_if(entries.begin(), entries.end(), [item](const ItemBasedObjectsHandling& e) {
        return e.dependencyItem == item->itemName;
    });
    if (entry == entries.end()) return;
    for (std::size_t i = 0; i < entry->objectsToManipulate.size(); ++i)
        StartCoroutine(
            ObjectManipulation(entry->objectsToManipulate[i], placer_support::DelayOf(entry->manipulationTime, i), on));
    // The short delay lets the running apply finish before the placer is disabled. Only the
    // enabling list used on placement can ask for this.
    if (mayDisablePlacer && entry->disableOnApply) Invoke("InvokeDisabling", 0.1f);
}

void ItemPlacer::ItemBasedObjectsEnabling(ItemCollection* item) {
    SwitchByItem(enable_itemBasedObjectsHandling_OnPlacement, item, true, true);
}
void ItemPlacer::ItemBasedObjectsDisabling(ItemCollection* item) {
    SwitchByItem(disble_itemBasedObjectsHandling_OnPlacement, item, false, false);
}
void ItemPlacer::ItemRemovalObjectsEnabling(ItemCollection* item) {
    SwitchByItem(enable_itemBasedObjectsHandling_OnRemoval, item, true, false);
}
void ItemPlacer::ItemRemovalObjectsDisabling(ItemCollection* item) {
    SwitchByItem(disble_itemBasedObjectsHandling_OnRemoval, item, false, false);
}

void ItemPlacer::InvokeDisabling() {
    isInteractable = false;
    SetEnabled(false);
}

void ItemPlacer::Toggle_Placer_Covered(bool b, bool isVisibilityBlocking) {
    // Uncovering restores isIterative rather than true. Applying an item that does not cover also
    // comes through here with b false, so a placer that is not iterative closes after its first
    // item.
    isInteractable = isIterative && !b;
    if (isHybrid && itemBehaviour) itemBehaviour->isInteractable = !b;
    // Collider and renderers follow the visibility flag alone, so a covering item that does not
    // block the view leaves both on.
    if (objectCollider) objectCollider->SetEnabled(!isVisibilityBlocking);
    for (const Ref<platform::Renderer>& mesh : meshObjects) {
        if (!mesh) break;
        mesh->SetEnabled(!isVisibilityBlocking);
    }
}

void ItemPlacer::ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) {
    if (!item) return;
    if (UseOnInteraction) OnInteraction();
    ItemBasedObjectsEnabling(item);
    ItemBasedObjectsDisabling(item);
    Toggle_Placer_Covered(item->isCoveringItem, item->isPlacerVisibilityBlocker);
    item->OnApply(this);
    // Items are compared by identity, not kind: applying the same object twice records it once,
    // while two objects of one kind are both recorded.
    if (std::none_of(itemsApplied.begin(), itemsApplied.end(),
                     [item](const Ref<ItemCollection>& applied) { return applied.get() == item; }))
        itemsApplied.emplace_back(item);
    // Other items are recorded but neither attached nor given a point. With a null point, a
    // placeable item is attached without occupying one.
    if (item->isPlaceableItem) {
        item->transform().SetParent(&transform(), true);
        item->parentPlacer = this;
        if (point) {
            point->isOccupied = true;
            point->occupancyObject = item;
        }
    }
    // Tasks are checked after the item has been recorded, because CheckForCompletion works from
    // itemsApplied.
    for (PlayerTask& task : playerTasks)
        if (!task.isCompleted && task.CanApplyToTask(item->itemName)) task.CheckForCompletion(itemsApplied);
    item->PlaySound(SoundType::ON_APPLY_SOUND);
}

void ItemPlacer::RemoveFromPlacer(ItemCollection* item, bool isCollectingFromPlacer) {
    if (!item) return;
    // Taking the cover away also turns the collider and renderers back on.
    if (item->isCoveringItem) Toggle_Placer_Covered(false, false);
    item->OnRemovedFromPlacer(this);
    ItemRemovalObjectsEnabling(item);
    ItemRemovalObjectsDisabling(item);
    if (!item->isPlaceableItem) return;
    // A placeable item without this flag stays in itemsApplied after leaving, so HasItem keeps
    // counting its kind.
    if (item->isRemovableApplier)
        std::erase_if(itemsApplied, [item](const Ref<ItemCollection>& applied) { return applied.get() == item; });
    item->transform().SetParent(nullptr, true);
    item->parentPlacer.Reset();
    if (!isCollectingFromPlacer) {
        // The item falls onto what is below and rests there again.
        item->StartBodySwitch(false, 0);
        item->StartBodySwitch(true, 1.5f);
    }
    for (PlacementPoint& point : placementPoints)
        if (point.occupancyObject.get() == item) point.ChangeStatusToIdle();
}

void ItemPlacer::RemoveAllPlacedItems() {
    // RemoveFromPlacer can erase from itemsApplied, which would invalidate a loop running over the
    // list itself.
    const std::vector<Ref<ItemCollection>> snapshot = itemsApplied;
    for (const Ref<ItemCollection>& item : snapshot)
        if (item) RemoveFromPlacer(item.get(), false);
}

bool ItemPlacer::HasItem(ItemName itemName) const {
    return std::any_of(itemsApplied.begin(), itemsApplied.end(),
                       [itemName](const Ref<ItemCollection>& item) { return item && item->itemName == itemName; });
}

void ItemPlacer::TakePlacerValuesFrom(ItemPlacer* placer) {
    InteractableItem::TakePlacerValuesFrom(placer);
    if (!placer) return;
    placementPoints = placer->placementPoints;
    dependencyItems = placer->dependencyItems;
    playerTasks = placer->playerTasks;
    enable_itemBasedObjectsHandling_OnRemoval = placer->enable_itemBasedObjectsHandling_OnRemoval;
    disble_itemBasedObjectsHandling_OnRemoval = placer->disble_itemBasedObjectsHandling_OnRemoval;
    // The removal lists are copied regardless, but a CopyUtility on the source can hold back the
    // placement lists. Without that component they are copied too.
    const auto* copy = placer->GetComponent<CopyUtility>();
    if (!copy || copy->isCopyAll || copy->isCopyOnPlacementEnableHandling) {
        enable_itemBasedObjectsHandling_OnPlacement = placer->enable_itemBasedObjectsHandling_OnPlacement;
        disble_itemBasedObjectsHandling_OnPlacement = placer->disble_itemBasedObjectsHandling_OnPlacement;
    }
}

ItemPlacer* ItemPlacer::TemplateCopyOf(platform::Collider& other, const platform::TypeInfo& type) const {
    if (isLevelObject) return nullptr;
    // The cast relies on callers passing the type of ItemPlacer or of a class derived from it.
    auto* copy = static_cast<ItemPlacer*>(other.gameObject().GetComponent(type));
    // Two scene placers that touch (a tray set onto a table) stay as they are.
    if (!copy || copy == this || !copy->isLevelObject) return nullptr;
    return copy;
}

void ItemPlacer::OnTriggerEnter(platform::Collider& other) {
    ItemPlacer* copy = TemplateCopyOf(other, ItemPlacer::StaticType());
    if (!copy) return;
    TakePlacerValuesFrom(copy);
    // The collectable half follows the copy: if the copy has one, this object takes its values,
    // adding the component when needed; if not, an existing one here is made unusable.
    if (auto* collectable = copy->GetComponent<ItemCollection>()) {
        auto* own = GetComponent<ItemCollection>();
        if (!own) own = gameObject().AddComponent<ItemCollection>();
        own->TakeItemValuesFrom(collectable);
    } else if (auto* own = GetComponent<ItemCollection>()) {
        own->isInteractable = false;
    }
    copy->gameObject().SetActive(false);
}

}  // namespace Pranklore_5
