#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/FixedPointItem.h"

namespace platform {
struct RuleFinding;
}

namespace Pranklore_5 {

/// An item that switches lists of objects, optionally detaching them, after any release.
class ActionOnObjectThrow : public FixedPointItem {
    PL_COMPONENT(ActionOnObjectThrow, FixedPointItem)
    PL_FIELDS(objectsToEnableOnThrow, objectsToDisableOnThrow, objectsEnableTimeOnThrow, objectsDisableTimeOnThrow,
              UnparentEnableObjectOnThrow, UnparentDisableObjectOnThrow)

    std::vector<Ref<GameObject>> objectsToEnableOnThrow, objectsToDisableOnThrow;
    /// Seconds, entry i for object i. [Limit: >= 0]
    std::vector<float> objectsEnableTimeOnThrow, objectsDisableTimeOnThrow;
    /// Entry i detaches object i at once.
    std::vector<bool> UnparentEnableObjectOnThrow, UnparentDisableObjectOnThrow;

    /// Always a full release, then the throw lists.
    void DropItem(bool isOnlyExcluding) override;
    /// Detaches `obj` at once when asked, then switches it after `time` seconds.
    Routine ObjectManipulationOnThrow(Ref<GameObject> obj, float time, bool enableStatus, bool ShouldUnparent);

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);
};

}  // namespace Pranklore_5
