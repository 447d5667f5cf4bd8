/*
 * Looks up the player and an alert component once, at start; the coroutine it launches only waits
 * for the end of the frame.
 */
#include "game_core/prototype/DetectionSound.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/senses/AlertComponent.h"

PL_REGISTER(DetectionSound)

void DetectionSound::Start() {
    target = world().FindWithTag(Constant::TAG::PLAYER);
    StartCoroutine(WaitForTheFrameEnd());
    if (GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY)) alert = teacher->GetComponent<AlertComponent>();
    // Falls back to a search by type when the tagged object is absent or carries no alert.
    if (!alert) alert = world().FindObjectOfType<AlertComponent>();
}

Routine DetectionSound::WaitForTheFrameEnd() { co_await EndOfFrame{}; }
