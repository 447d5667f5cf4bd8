#pragma once

#include "platform/ComponentBase.h"

class SoundManager;

/// Plays the grave sound once when the player first steps in, then switches itself off.
class GraveSoundEffect : public Behaviour {
    PL_COMPONENT(GraveSoundEffect, Behaviour)
    PL_FIELDS(soundmanager)

    /// Found when created.
    Ref<SoundManager> soundmanager;

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
