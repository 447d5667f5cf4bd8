#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/InteractableItem.h"
#include "player/placers/PlacerRecords.h"

namespace platform {
class Renderer;
}  // namespace platform

namespace Pranklore_5 {

class ItemCollection;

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

}  // namespace Pranklore_5
