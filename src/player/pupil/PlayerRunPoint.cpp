/*
 * Runs a small scripted walk in three steps: enabling schedules the takeover, the takeover starts
 * the autonomous run, and the player's arrival ends the run and schedules the handback. The input
 * flag, the movement controller and the HUD are shared through the level hub, so what
 * OnEnableTasks switches off has to be given back by ShowObject.
 */
#include "player/pupil/PlayerRunPoint.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PupilSupport.h"

PL_REGISTER(PlayerRunPoint)

namespace {

using pupil_support::Hub;
using pupil_support::HubPlayer;

HUD* HubHud() { return Hub() ? Hub()->mhud.get() : nullptr; }
Controller3DExample* HubMovement() {
    PlayerController* player = HubPlayer();
    return player ? player->controller3DExample.get() : nullptr;
}

}  // namespace

void PlayerRunPoint::OnEnable() { Invoke("OnEnableTasks", waitBeforeExec); }

void PlayerRunPoint::OnEnableTasks() {
    if (GameManager* hub = Hub()) hub->IsInputAllowed = false;
    if (Controller3DExample* movement = HubMovement()) movement->isAutonomousRun = true;
    if (HUD* hud = HubHud()) {
        hud->ToggleHudItems(false);
        hud->Toggle_MovementControls(false);
        hud->ToggleInventoryTrayCanvas(false);
    }
    if (PlayerController* player = HubPlayer()) {
        // Only the yaw: the player must stay upright however high the point sits.
        Vector3 toPoint = transform().position() - player->transform().position();
        toPoint.y = 0;
        // An offset of (3, 2, 4) is flattened to (3, 0, 4), length 5, and turns the player to a
        // yaw of about 37 degrees. Directly above or below the point no direction is left, so the
        // old rotation is kept.
        if (platform::Magnitude(toPoint) > 1e-5f) player->transform().SetRotation(Quat::LookRotation(toPoint));
    }
}

void PlayerRunPoint::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (HUD* hud = HubHud()) hud->Toggle_MovementControls(false);
    if (Controller3DExample* movement = HubMovement()) movement->isAutonomousRun = false;
    // The call is left pending on purpose: it still runs with this object switched off.
    Invoke("ShowObject", waitBeforeShow);
    gameObject().SetActive(false);
}

void PlayerRunPoint::ShowObject() {
    if (HUD* hud = HubHud()) {
        hud->ToggleHudItems(true);
        hud->ToggleInventoryTrayCanvas(true);
    }
    // Sits outside the HUD checks, so the object appears and input returns even when the hub has
    // no HUD.
    if (objectToShowOnReach) objectToShowOnReach->SetActive(true);
    if (HUD* hud = HubHud()) hud->Toggle_MovementControls(true);
    if (GameManager* hub = Hub()) hub->IsInputAllowed = true;
}
