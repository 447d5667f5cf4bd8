#pragma once

#include "platform/ComponentBase.h"

class SoundManager;

/// A legacy key card: the player walking into it takes it.
class CardState : public Behaviour {
    PL_COMPONENT(CardState, Behaviour)
    PL_FIELDS(cardValue, cardSound, soundMgr)

    /// The card was taken.
    bool cardValue = false;
    /// Not played.
    Ref<AudioSource> cardSound;
    /// Found when it starts.
    Ref<SoundManager> soundMgr;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
