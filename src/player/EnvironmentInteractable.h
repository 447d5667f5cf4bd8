#pragma once

#include "platform/ComponentBase.h"
#include "player/items/InteractableItem.h"

namespace Pranklore_5 {

/// A fixed prop of the house. A level-template copy of a prop that enters its trigger volume
/// hands it its settings and is switched off.
class EnvironmentInteractable : public InteractableItem {
    PL_COMPONENT(EnvironmentInteractable, InteractableItem)

    /// The template merge: only a level copy hands over, and only to a scene object.
    void OnTriggerEnter(platform::Collider& other) override;
};

/// A prop that switches one object on and off with each use, such as a tap.
class FixedItemsInteractable : public EnvironmentInteractable {
    PL_COMPONENT(FixedItemsInteractable, EnvironmentInteractable)
    PL_FIELDS(EnabledObjectSound, EnabledObject, isTapEnabled, Sound)

    /// Not read.
    AudioClip EnabledObjectSound;
    /// The object each use switches.
    Ref<GameObject> EnabledObject;
    /// The object is on.
    bool isTapEnabled = false;
    /// Plays on each use.
    Ref<AudioSource> Sound;

    /// The base interaction, then the switch of `EnabledObject`.
    void OnInteraction() override;
};

}  // namespace Pranklore_5
