/*
 * Turns press and release of the button into the start and end of a sprint, with the running sound
 * and the button's own audio source switched alongside. The game type decides the receiver: the
 * hub's player in single play, the control adapter in a match. Start has to store that adapter in
 * the hub first, since a match press without it makes the sounds but starts no sprint.
 */
#include "player/pupil/Sprint.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Graphic.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(Sprint)

void Sprint::Start() {
    if (controller) controller->isSprint = false;
    else StartCoroutine(FindController());
    soundObject = world().FindObjectOfType<SoundManager>();
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::multi && gameManager)
        gameManager->multiplayerControlerAdpter = world().FindObjectOfType<ControlsAdapter>();
    if (eneryFiller) eneryFiller->SetFillAmount(1);
}

Routine Sprint::FindController() {
    // Polls because the avatar may appear after this button has started; the loop ends as soon as
    // the controller is set, here or elsewhere.
    while (!controller) {
        if (auto* found = world().FindObjectOfType<Controller3DExampleMultiplayer>()) {
            controller = found;
            found->isSprint = false;
            co_return;
        }
        co_await WaitForSeconds{0.1f};
    }
}

void Sprint::onDown() {
    // Comes ahead of the tutorial check, so a press restores normal time even while the flag
    // blocks everything after it.
    Time::SetTimeScale(1);
    if (isSprintTutorial) return;
    if (CentralVariables::SinglePlay())
        if (GameObject* hudObject = world().FindWithTag(Constant::TAG::HUD))
            if (auto* hud = hudObject->GetComponent<HUD>()) hud->HideRunTutorial();
    if (soundObject) soundObject->PlaySound(SoundManager::SoundEfect::RUNNING);
    if (auto* source = GetComponent<AudioSource>()) source->SetEnabled(true);
    if (CentralVariables::SinglePlay()) {
        if (gameManager && gameManager->playerController && gameManager->playerController->controller3DExample)
            gameManager->playerController->controller3DExample->SprintStart();
    } else if (gameManager && gameManager->multiplayerControlerAdpter) {
        gameManager->multiplayerControlerAdpter->SprintStart();
    }
}

void Sprint::onUp() {
    // The flag has to stay the same while the button is held: setting it between press and release
    // would skip the stop of the sound and SprintEnd.
    if (isSprintTutorial) return;
    if (soundObject) soundObject->StopSound(SoundManager::SoundEfect::RUNNING);
    if (auto* source = GetComponent<AudioSource>()) source->SetEnabled(false);
    if (CentralVariables::SinglePlay()) {
        if (gameManager && gameManager->playerController && gameManager->playerController->controller3DExample)
            gameManager->playerController->controller3DExample->SprintEnd();
    } else if (gameManager && gameManager->multiplayerControlerAdpter) {
        gameManager->multiplayerControlerAdpter->SprintEnd();
    }
}

void Sprint::DisableTutorial() {
    // An assigned hub takes precedence over the running one.
    if (GameManager* hub = gameManager ? gameManager.get() : GameManager::Instance.get(); hub && hub->mhud)
        hub->mhud->HideRunTutorial();
}
