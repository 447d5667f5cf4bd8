#include "multiplayer/ReplayPopUp.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ReplayPopUp)

void ReplayPopUp::OkPressed() {
    // Waits for: the room service (sends "ReplayConfirmationPopup" to Others, no arguments, through this object's view).
}

// Sending the invitation on Cancel as well would invite the player who declined.
void ReplayPopUp::CancelPressed() { gameObject().SetActive(false); }
