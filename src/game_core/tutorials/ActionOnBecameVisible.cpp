/*
 * Splits a sighting in two: PerformAction runs at once, while the target waits in a coroutine, so
 * the action comes before the target is switched on.
 */
#include "game_core/tutorials/ActionOnBecameVisible.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ActionOnBecameVisible)

void ActionOnBecameVisible::Start() { gameManager = GameManager::Instance; }

void ActionOnBecameVisible::OnBecameVisible() {
    if (shouldEnableTarget) StartCoroutine(EnableTargetAtFrameEnd());
    PerformAction();
}

Routine ActionOnBecameVisible::EnableTargetAtFrameEnd() {
    co_await EndOfFrame{};
    // Tested after the wait, because the target can be destroyed in the meantime.
    if (target) target->SetActive(true);
}
