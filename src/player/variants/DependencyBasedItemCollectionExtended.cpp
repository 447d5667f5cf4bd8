/*
 * Collects an item on every press and, when the required item shows in the hands, also switches
 * two lists of objects after their delays. OnInteraction starts the switching through
 * OnDependencyMet and then does the collect itself. TakeItemValuesFrom carries the lists from a
 * template item to a scene item, with objects and delays kept in step by position.
 */
#include "player/variants/DependencyBasedItemCollectionExtended.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "player/variants/VariantSupport.h"

namespace Pranklore_5 {

PL_REGISTER(DependencyBasedItemCollectionExtended)


void DependencyBasedItemCollectionExtended::OnInteraction() {
    if (DependencyShown()) OnDependencyMet();
    // The collect runs with or without the required item; the refusal in OnDependencyNotMet is not
    // part of this path.
    ItemCollection::OnInteraction();
}

// The base version is not called because it performs the collect, which OnInteraction already
// does; calling it here would collect the item twice.
void DependencyBasedItemCollectionExtended::OnDependencyMet() {
    EnableDependencyBasedObjects();
    DisableDependencyBasedObjects();
}

void DependencyBasedItemCollectionExtended::EnableDependencyBasedObjects() {
    // Skipping an empty entry still advances the index, so later objects keep their own delays:
    // with {A, empty, C} and {0, 1, 2}, C gets 2 s.
    for (std::size_t i = 0; i < objectsToEnableOnDependencyMet.size(); ++i)
        if (objectsToEnableOnDependencyMet[i])
            StartCoroutine(ObjectManipulation(objectsToEnableOnDependencyMet[i],
                                              variant_support::DelayAt(timeForObjectsToEnableOnDependencyMet, i,
                                                      "timeForObjectsToEnableOnDependencyMet", *this),
                                              true));
}

void DependencyBasedItemCollectionExtended::DisableDependencyBasedObjects() {
    for (std::size_t i = 0; i < objectsToDisableOnDependencyMet.size(); ++i)
        if (objectsToDisableOnDependencyMet[i])
            StartCoroutine(ObjectManipulation(objectsToDisableOnDependencyMet[i],
                                              variant_support::DelayAt(timeForObjectsToDisableOnDependencyMet, i,
                                                      "timeForObjectsToDisableOnDependencyMet", *this),
                                              false));
}

void DependencyBasedItemCollectionExtended::TakeItemValuesFrom(ItemCollection* item) {
    DependancyBasedItemCollection::TakeItemValuesFrom(item);
    auto* other = item ? item->GetComponent<DependencyBasedItemCollectionExtended>() : nullptr;
    // A source without this component leaves the four lists as they are.
    if (!other || other == this) return;
    // The template's lists replace the scene item's, as every other merged list does: appended,
    // the scene item would also run its own, and an object in both lists would switch twice.
    objectsToEnableOnDependencyMet = other->objectsToEnableOnDependencyMet;
    objectsToDisableOnDependencyMet = other->objectsToDisableOnDependencyMet;
    // Delays have to travel with the objects, since they pair by position: a scene item with {A}
    // at {3} that takes {B, C} at {0, 5} ends with B at 0 s, C at 5 s and nothing for A.
    timeForObjectsToEnableOnDependencyMet = other->timeForObjectsToEnableOnDependencyMet;
    timeForObjectsToDisableOnDependencyMet = other->timeForObjectsToDisableOnDependencyMet;
}

void DependencyBasedItemCollectionExtended::CheckAuthoredValues(const platform::Component& component,
                                                                std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const DependencyBasedItemCollectionExtended&>(component);
    const std::string type = p.GetType().name;
    variant_support::RequireMatched(type, "objectsToEnableOnDependencyMet", p.objectsToEnableOnDependencyMet.size(),
                                    "timeForObjectsToEnableOnDependencyMet",
                                    p.timeForObjectsToEnableOnDependencyMet.size(), findings);
    variant_support::RequireMatched(type, "objectsToDisableOnDependencyMet", p.objectsToDisableOnDependencyMet.size(),
                                    "timeForObjectsToDisableOnDependencyMet",
                                    p.timeForObjectsToDisableOnDependencyMet.size(), findings);
}

}  // namespace Pranklore_5
