#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/variants/DependancyBasedItemCollection.h"

namespace Pranklore_5 {

/// A dependency item that is always collectable and switches lists of objects when the
/// required item shows in the hands.
class DependencyBasedItemCollectionExtended : public DependancyBasedItemCollection {
    PL_COMPONENT(DependencyBasedItemCollectionExtended, DependancyBasedItemCollection)
    PL_FIELDS(objectsToEnableOnDependencyMet, objectsToDisableOnDependencyMet, timeForObjectsToEnableOnDependencyMet,
              timeForObjectsToDisableOnDependencyMet)
    PL_METHODS(EnableDependencyBasedObjects, DisableDependencyBasedObjects)

    std::vector<Ref<GameObject>> objectsToEnableOnDependencyMet, objectsToDisableOnDependencyMet;
    /// Seconds, entry i for object i. [Limit: >= 0]
    std::vector<float> timeForObjectsToEnableOnDependencyMet, timeForObjectsToDisableOnDependencyMet;

    /// Runs none of its bases' start-ups: the authored fields stay as they are.
    void Start() override {}
    void OnInteraction() override;
    void OnDependencyMet() override;
    /// The collectable's values, and the four lists of another extended item added to these.
    void TakeItemValuesFrom(ItemCollection* item) override;
    void EnableDependencyBasedObjects();
    void DisableDependencyBasedObjects();

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);
};

}  // namespace Pranklore_5
