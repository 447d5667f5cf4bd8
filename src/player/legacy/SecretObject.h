#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

/// A legacy interactable that reveals a hidden object and lifts its own.
class SecretObject : public Interactable {
    PL_COMPONENT(SecretObject, Interactable)
    PL_FIELDS(HiddenObject)
    PL_METHODS(enableSecretObject)

    /// Switched on by the interaction when set.
    Ref<GameObject> HiddenObject;

    void OnInteraction() override;
    /// Switches `HiddenObject` on when it is set.
    void enableSecretObject();
};
