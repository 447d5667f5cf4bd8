#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class AudioSource;
}

/// Switched on, plays the radio for 10 s, switches the next point on and switches off the
/// object two levels above its own.
class TurnRadioOn : public Behaviour {
    PL_COMPONENT(TurnRadioOn, Behaviour)
    PL_FIELDS(Radio, NextPoint, audio)
    PL_METHODS(Disable)

    /// The object with the radio's audio source.
    Ref<GameObject> Radio;
    Ref<GameObject> NextPoint;
    /// Taken from `Radio` when switched on.
    Ref<platform::AudioSource> audio;

    void OnEnable() override;
    /// Stops the radio.
    void Disable();
};
