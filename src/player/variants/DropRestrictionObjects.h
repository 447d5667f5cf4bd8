#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/variants/LevelBasedItemCollectionUnParent.h"

namespace platform {
struct RuleFinding;
}

/// A detaching level item that switches lists of objects when it is thrown or dropped for good.
class DropRestrictionObjects : public Pranklore_5::LevelBasedItemCollectionUnParent {
    PL_COMPONENT(DropRestrictionObjects, Pranklore_5::LevelBasedItemCollectionUnParent)
    PL_FIELDS(objectsToEnableOnDrop, objectsToDisableOnDrop, timeforOjectsToEnableOnDrop,
              timeforObjectsToDisableOnDrop)
    PL_METHODS(ObjectsActivationOnDrop, ObjectsDeactivationOnDrop)

    std::vector<Ref<GameObject>> objectsToEnableOnDrop, objectsToDisableOnDrop;
    /// Seconds, entry i for object i. [Limit: >= 0]
    std::vector<float> timeforOjectsToEnableOnDrop, timeforObjectsToDisableOnDrop;

    /// The release; unless it only leaves the hands, the drop lists run.
    void DropItem(bool isOnlyExcluding) override;
    void ObjectsActivationOnDrop();
    void ObjectsDeactivationOnDrop();

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);
};
