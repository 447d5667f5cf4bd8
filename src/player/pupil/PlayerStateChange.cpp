/*
 * Waits out the delay, then asks the hub's player for the new state; without a player the change
 * is dropped.
 */
#include "player/pupil/PlayerStateChange.h"

#include "platform/core/Register.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PupilSupport.h"

PL_REGISTER(PlayerStateChange)

namespace {
using pupil_support::HubPlayer;
}  // namespace

void PlayerStateChange::OnEnable() { Invoke("ChangeState", delay); }

void PlayerStateChange::ChangeState() {
    if (PlayerController* player = HubPlayer()) player->ChangePlayerState(state);
}
