#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A radio that plays one of its stations until switched off.
class RadioOperator : public EnvironmentInteractable {
    PL_COMPONENT(RadioOperator, EnvironmentInteractable)
    PL_FIELDS(EnabledObjectSounds, isSoundLoop, isRadioOn, Sound, EnabledObject)

    /// The stations, one picked at random when switched on.
    std::vector<AudioClip> EnabledObjectSounds;
    /// A station loops.
    bool isSoundLoop = false;
    /// The radio plays.
    bool isRadioOn = false;
    /// The radio's speaker.
    Ref<AudioSource> Sound;
    /// Not read.
    Ref<GameObject> EnabledObject;

    /// The base interaction, then the radio switched on or off.
    void OnInteraction() override;

private:
    /// Flips the radio's flag once a station's length has passed.
    Routine FlipAfter(float seconds);
};

}  // namespace Pranklore_5
