#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Collectable.h"

/// A lever with its own button: pulling it tilts the lever and a second later swings the
/// secret door open. It grants no door key.
class DoorLiver : public Collectable {
    PL_COMPONENT(DoorLiver, Collectable)
    PL_FIELDS(secretDoor, panel, interactionBtn)
    PL_METHODS(openDoor)

    Ref<GameObject> secretDoor;
    /// The lever.
    Ref<GameObject> panel;
    Ref<GameObject> interactionBtn;

    /// Hides the button, tilts the lever to the local angles (-38, 0, 0) over 1 s and opens the
    /// secret door 1 s later.
    void onCollection() override;
    /// Swings the secret door to the local angles (0, 90, 0) over 1 s.
    void openDoor();

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
