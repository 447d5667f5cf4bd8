#pragma once

#include <vector>

#include "platform/ComponentBase.h"

namespace Pranklore_5 {
class Item;
}

/// The scene's register of items that report their presence when they start.
class ItemRefs : public Behaviour {
    PL_COMPONENT(ItemRefs, Behaviour)

    /// The register of the running scene; set when it is created.
    inline static Ref<ItemRefs> instance;
    /// Every item reported so far, in order.
    std::vector<Ref<Pranklore_5::Item>> items;

    /// Appends the item.
    void Report(Pranklore_5::Item* item);

    /// Becomes the scene's register.
    void Awake() override;
};
