/*
 * Forwards the player's answer to the current GameManagerMultiplayer, which carries it out; when
 * there is no such instance, the press does nothing.
 */
#include "multiplayer/RematchConfirmationPopup.h"

#include "multiplayer/GameManagerMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(RematchConfirmationPopup)

void RematchConfirmationPopup::RematchAccept() {
    if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get()) match->InvitePopupOkPressed();
}

void RematchConfirmationPopup::RematchDecline() {
    if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get()) match->InvitePopupCancelPressed();
}
