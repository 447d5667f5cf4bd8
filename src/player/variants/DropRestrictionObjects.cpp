/*
 * Switches two lists of objects when the item is released for good. DropItem runs the base
 * release, then starts the enable routines followed by the disable routines. Each list entry has
 * its own routine and a delay from the matching position, and CheckAuthoredValues compares the
 * list lengths.
 */
#include "player/variants/DropRestrictionObjects.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "player/variants/VariantSupport.h"

PL_REGISTER(DropRestrictionObjects)


void DropRestrictionObjects::DropItem(bool isOnlyExcluding) {
    LevelBasedItemCollectionUnParent::DropItem(isOnlyExcluding);
    // An item that only leaves the hands stops here, so the lists wait for a full release.
    if (isOnlyExcluding) return;
    ObjectsActivationOnDrop();
    ObjectsDeactivationOnDrop();
}

void DropRestrictionObjects::ObjectsActivationOnDrop() {
    // The routines run side by side: delays {1, 4} switch the objects 1 s and 4 s after the drop,
    // not 1 s and 5 s.
    for (std::size_t i = 0; i < objectsToEnableOnDrop.size(); ++i)
        StartCoroutine(ObjectManipulation(
            objectsToEnableOnDrop[i], variant_support::DelayAt(timeforOjectsToEnableOnDrop, i, "timeforOjectsToEnableOnDrop", *this),
            true));
}

void DropRestrictionObjects::ObjectsDeactivationOnDrop() {
    for (std::size_t i = 0; i < objectsToDisableOnDrop.size(); ++i)
        StartCoroutine(ObjectManipulation(
            objectsToDisableOnDrop[i],
            variant_support::DelayAt(timeforObjectsToDisableOnDrop, i, "timeforObjectsToDisableOnDrop", *this), false));
}

void DropRestrictionObjects::CheckAuthoredValues(const platform::Component& component,
                                                 std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const DropRestrictionObjects&>(component);
    const std::string type = p.GetType().name;
    variant_support::RequireMatched(type, "objectsToEnableOnDrop", p.objectsToEnableOnDrop.size(),
                                    "timeforOjectsToEnableOnDrop", p.timeforOjectsToEnableOnDrop.size(), findings);
    variant_support::RequireMatched(type, "objectsToDisableOnDrop", p.objectsToDisableOnDrop.size(),
                                    "timeforObjectsToDisableOnDrop", p.timeforObjectsToDisableOnDrop.size(), findings);
}
