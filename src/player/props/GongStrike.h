#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A gong whose first child shakes when struck.
class GongStrike : public EnvironmentInteractable {
    PL_COMPONENT(GongStrike, EnvironmentInteractable)
    PL_FIELDS(Sound, EnabledObject, EnabledObjectSound, isGongStriked)

    /// Plays on each strike.
    Ref<AudioSource> Sound;
    /// Not read.
    Ref<GameObject> EnabledObject;
    /// Not read.
    AudioClip EnabledObjectSound;
    /// Not read.
    bool isGongStriked = false;

    /// The base interaction, then the shake.
    void OnInteraction() override;
};

}  // namespace Pranklore_5
