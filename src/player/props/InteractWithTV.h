#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A television whose screen picture each use switches.
class InteractWithTV : public EnvironmentInteractable {
    PL_COMPONENT(InteractWithTV, EnvironmentInteractable)
    PL_FIELDS(EnabledObject, isTVEnabled, Sound, EnabledObjectSound)

    /// The picture on the screen.
    Ref<GameObject> EnabledObject;
    /// The screen is on.
    bool isTVEnabled = false;
    /// Plays when the screen goes on.
    Ref<AudioSource> Sound;
    /// Not read.
    AudioClip EnabledObjectSound;

    /// The base interaction, then the screen switch.
    void OnInteraction() override;
};

}  // namespace Pranklore_5
