#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "player/legacy/Interactable.h"

/// Bottles mixed: plays the mixing, lets the bottle drop and, 3 s later, hides the left bottle.
/// It has no once-only guard; each press repeats the steps.
class BottleMixing : public Interactable {
    PL_COMPONENT(BottleMixing, Interactable)
    PL_FIELDS(anim, bottle, leftBottle, mixed, enemyEnabledCollider)
    PL_METHODS(OnInteraction, DisableBottle)

    /// Raised by no part of the game.
    inline static platform::Event<> shoutAnimation;
    /// Carries the disabled animator of the mixing.
    Ref<GameObject> anim;
    /// Carries the DropScript switched on by the mix.
    Ref<GameObject> bottle;
    /// Switched off 3 s after a press.
    Ref<GameObject> leftBottle;
    /// The bottles were mixed; the hair-colour reaction reads it.
    bool mixed = false;
    /// Switched on by the mix.
    Ref<GameObject> enemyEnabledCollider;

    void OnInteraction() override;
    void DisableBottle();
    bool getMixedBool() { return mixed; }
};
