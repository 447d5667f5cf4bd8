#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

/// A stone thrown by the rock's animator.
class Thorw_Stone : public Interactable {
    PL_COMPONENT(Thorw_Stone, Interactable)
    PL_FIELDS(Neighbour, Rock, RockHighlighter)
    PL_METHODS(OnInteraction)

    /// For the authors only.
    Ref<GameObject> Neighbour;
    /// Carries the disabled animator that plays the throw.
    Ref<GameObject> Rock;
    /// Switched off by the throw when set.
    Ref<GameObject> RockHighlighter;

    void OnInteraction() override;
};
