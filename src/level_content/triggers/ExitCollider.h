#pragma once

#include "platform/ComponentBase.h"
#include "platform/audio/AudioClip.h"

namespace platform {
class AudioSource;
}

/// The house exit: the player walking out stops the indoor sound, opens the way back in and
/// plays the exit sound once. Anything leaving restores the time scale.
class ExitCollider : public Behaviour {
    PL_COMPONENT(ExitCollider, Behaviour)
    PL_FIELDS(internalSound, exitSound, entranceCollider)

    Ref<platform::AudioSource> internalSound;
    AudioClip exitSound;
    Ref<GameObject> entranceCollider;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
