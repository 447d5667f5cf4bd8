#pragma once

#include "platform/Engine.h"
#include "platform/ui/Event.h"

namespace platform {
class Button;
}

/// A hinged door of the house; the crosshair binds its action to the interact button.
class DoorManual : public Behaviour {
    PL_COMPONENT(DoorManual, Behaviour)
    PL_FIELDS(isInteractable, isTotallyClosed, isDetected, isOpen)
    PL_METHODS(InterActDoor)

    /// The door can be used now.
    bool isInteractable = true;
    /// The teacher's body does not open the door.
    bool isTotallyClosed = false;
    /// The interact button carries this door's action.
    bool isDetected = false;
    /// The door stands open.
    bool isOpen = false;

    /// Binds (true) or releases the door's action on the interact button and makes the button
    /// pressable or not.
    void Toggle_PlayerDoorActivity(bool b);
    /// The player's use of the door.
    void InterActDoor();

private:
    /// The interact button of the current game type: the HUD's, or the match screen's.
    platform::Button* InteractButton() const;
    Ref<platform::Button> boundButton_;
    platform::ListenerId boundListener_ = 0;
};
