/*
 * Spawns the player when the selector is enabled and hands its parts to whoever needs them. The
 * stored index picks the template; the new object's PlayerController then supplies the movement,
 * camera pivot, shake effect and look component that the hub and HUD receive. Each missing piece
 * ends or narrows the wiring, so a level without a hub still gets a player with a working joystick
 * reference.
 */
#include "player/pupil/CharacterSelector.h"

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Joystick.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(CharacterSelector)

void CharacterSelector::OnEnable() {
    int index = PreferenceManager::CurrentCharacterIndex();
    if (index != 0 && index != 1) {
        // Only the boy and the girl exist; a stored index of neither would leave the level without a player.
        platform::Log::Error("No character " + std::to_string(index) + "; the boy stands in");
        index = 0;
    }
    // Created under the selector's transform, so the position set below is relative to the
    // selector, not to the world.
    GameObject* player = world().Instantiate("Player/Player" + std::to_string(index), &transform());
    if (!player) return;
    player->transform().SetLocalPosition(Vector3{6.7f, 0, 10.8f});

    auto* controller = player->GetComponent<PlayerController>();
    currentPlayerController = controller;
    if (!controller) return;
    if (movementJoystick) controller->joyStick = &movementJoystick->gameObject();
    Controller3DExample* movement = controller->controller3DExample.get();
    if (movement) movement->MovementJoystick = movementJoystick;

    GameManager* hub = GameManager::Instance.get();
    if (!hub) return;
    hub->playerController = controller;
    hub->player = player;
    if (movement) hub->playerCam = movement->mainCamera;
    hub->camObject = controller->cameraPivot;
    hub->shakeEffect = controller->currentPlayerShakeEffect;
    if (hub->mhud) hub->mhud->playerCam = controller->cameraFollowExample;
}
