#pragma once

#include "platform/ComponentBase.h"

/// Swaps the ambient sound for another when the player walks into its trigger volume.
class SoundChange : public Behaviour {
    PL_COMPONENT(SoundChange, Behaviour)
    PL_FIELDS(nightSound, internalSound, exitCollider)

    Ref<AudioSource> nightSound;
    AudioClip internalSound;
    Ref<GameObject> exitCollider;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
