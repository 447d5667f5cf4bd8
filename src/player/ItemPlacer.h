#pragma once

#include <vector>

#include "platform/Engine.h"
#include "player/InteractableItem.h"

namespace Pranklore_5 {

class ItemCollection;

/// A spot in the house that takes a carried item of the kinds it depends on.
class ItemPlacer : public InteractableItem {
    PL_COMPONENT(ItemPlacer, InteractableItem)
    PL_FIELDS(dependencyItems, isHybrid, itemBehaviour)

    /// The kinds the placer takes; empty, or holding NONE, takes any held item.
    std::vector<ItemName> dependencyItems;
    /// The same object also carries a collectable (a tray that can itself be carried).
    bool isHybrid = false;
    /// That collectable.
    Ref<ItemCollection> itemBehaviour;

    /// The placer is also a collectable.
    bool IsHybridNature() const { return isHybrid; }
    /// Marks the placer as also a collectable or not.
    void IsHybridNature(bool value) { isHybrid = value; }

    /// Shows or hides the placer's tooltip once per change; a placer never binds the interact button.
    void OnDetected(bool b) override;
    /// The list is not empty and names no NONE.
    virtual bool HasDependencies() const;
    /// Whether the held item (null for empty hands) fits: a placer that cannot be used never
    /// matches; with dependencies the item's kind must be listed; otherwise any held item fits.
    virtual void CheckDependency(ItemCollection* item, bool& flagToCheck);

    /// Finds the collectable it may share its object with.
    void Start() override;
    /// A disabled placer hides its tooltip.
    void OnDisable() override;

private:
    bool tooltipShown_ = false;
};

}  // namespace Pranklore_5
