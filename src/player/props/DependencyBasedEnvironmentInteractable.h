#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A prop that works only while the player wears a given prop, and otherwise may hurt the player.
class DependencyBasedEnvironmentInteractable : public EnvironmentInteractable {
    PL_COMPONENT(DependencyBasedEnvironmentInteractable, EnvironmentInteractable)
    PL_FIELDS(dependencyObject, objectsToEnableOnDependencyMet, objectsToDisableOnDependencyMet,
              timeForObjectsToEnableOnDependencyMet, timeForObjectsToDisableOnDependencyMet)

    /// The prop to wear and the player's state when it is not worn.
    dependancyToCollectItem dependencyObject;
    /// Objects switched on and off when the dependency is met, each after its delay.
    std::vector<Ref<GameObject>> objectsToEnableOnDependencyMet, objectsToDisableOnDependencyMet;
    /// Delays in seconds, entry i for object i of the list of the same name.
    std::vector<float> timeForObjectsToEnableOnDependencyMet, timeForObjectsToDisableOnDependencyMet;

    /// Works, hurts, or just runs the base interaction, by what the player wears.
    void OnInteraction() override;
    /// The base interaction and the timed switches of the two lists.
    virtual void OnDependencyMet();
    /// The template merge of this kind: only a level copy hands over, and only to a scene object.
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Pranklore_5
