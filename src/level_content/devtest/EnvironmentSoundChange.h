#pragma once

#include "platform/ComponentBase.h"

/// Sounds for inside and outside, switched by nothing.
class EnvironmentSoundChange : public Behaviour {
    PL_COMPONENT(EnvironmentSoundChange, Behaviour)
    PL_FIELDS(exteriorSound, interiorSound)

    Ref<AudioSource> exteriorSound, interiorSound;
};
