#pragma once

#include "platform/ComponentBase.h"
#include "player/items/InteractableItem.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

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
