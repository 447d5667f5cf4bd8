/*
 * Turns the player's touch on an exit into an escape win for the thief, reported to the match
 * manager.
 */
#include "multiplayer/ExitColliders.h"

#include "game_core/state/Constant.h"
#include "multiplayer/CommonMethods.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(ExitColliders)

void ExitColliders::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    CommonMethods::Log("I am Escaped");
    GameManagerMultiplayer* match =
        gameManagerMultiplayer ? gameManagerMultiplayer.get() : GameManagerMultiplayer::Instance.get();
    // MissionComplete ignores an end once the match is over, so a second touch changes nothing.
    if (match) match->MissionComplete(CentralVariables::MP_MODE::Theif, CentralVariables::Mission_State::Escaped);
}
