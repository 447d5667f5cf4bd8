#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"

namespace platform {
struct RuleFinding;
}

namespace Pranklore_5 {

class NotificationBasedItemPlacer;

/// An item that, pressed, places itself onto its target placer instead of being collected.
class AutomaticTargetCollectors : public ItemCollection {
    PL_COMPONENT(AutomaticTargetCollectors, ItemCollection)
    PL_FIELDS(_targetItemPlacer, isNormalObject)

    /// Where it places itself.
    Ref<NotificationBasedItemPlacer> _targetItemPlacer;
    /// Collected like any collectable instead.
    bool isNormalObject = false;

    using ItemCollection::TakeItemValuesFrom;
    void OnInteraction() override;
    /// The template merge of target collectors: it never adds a placer.
    void OnTriggerEnter(platform::Collider& other) override;
    /// The target and the kind of collect, then the collectable's values.
    void TakeItemValuesFrom(AutomaticTargetCollectors* item);

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);
};

}  // namespace Pranklore_5
