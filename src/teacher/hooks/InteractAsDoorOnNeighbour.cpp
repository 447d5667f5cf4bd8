/*
 * Turns its own transform between two authored angles, each turn started by a coroutine after a
 * short delay. Only opening depends on the level list.
 */
#include "teacher/hooks/InteractAsDoorOnNeighbour.h"

#include <algorithm>

#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(InteractAsDoorOnNeighbour)

void InteractAsDoorOnNeighbour::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::ENEMY)) return;
    // An empty list matches no level, so the leaf then never opens for her.
    if (std::find(levelsForActivation.begin(), levelsForActivation.end(), Constant::CurrLevel) ==
        levelsForActivation.end())
        return;
    Logger::LogError("EnemyEntered.");
    StartCoroutine(OpenDoor());
}

void InteractAsDoorOnNeighbour::OnTriggerExit(platform::Collider& other) {
    if (other.CompareTag(Constant::TAG::ENEMY)) StartCoroutine(CloseDoor());
}

Routine InteractAsDoorOnNeighbour::OpenDoor() {
    // With openTime at 1, an entry at 0 s starts the turn at 0.8 s and ends it at 1.8 s.
    co_await WaitForSeconds{0.8f};
    platform::Tween::LocalRotateTo(transform(), openValue, openTime);
}

Routine InteractAsDoorOnNeighbour::CloseDoor() {
    co_await WaitForSeconds{1.0f};
    platform::Tween::LocalRotateTo(transform(), closeValue, closeTime);
}
