#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

/// A door mat that slides aside when pressed and shows the key beneath it.
class KeyBeneathDoorMat : public Interactable {
    PL_COMPONENT(KeyBeneathDoorMat, Interactable)
    PL_FIELDS(key)
    PL_METHODS(EnableKeyObject)

    /// Switched on by the interaction.
    Ref<GameObject> key;

    KeyBeneathDoorMat() { ShouldUpdateHintHere = true; }

    /// Slides the mat (`mObject`) over 1 s and switches the key on.
    void EnableKeyObject();
    /// Hides the button, switches the collider off and shows the key; no key test, and the base
    /// interaction does not run.
    void OnInteraction() override;
};
