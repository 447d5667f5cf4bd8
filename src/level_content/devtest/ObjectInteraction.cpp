/*
 * Adds to a counter shared through Constant, so all objects with this component raise one total.
 */
#include "level_content/devtest/ObjectInteraction.h"

#include <string>

#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(ObjectInteraction)

void ObjectInteraction::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    // Leaving does not lower the count, and re-entry counts again.
    ++Constant::objectsCounter;
    Logger::Log("Count " + std::to_string(Constant::objectsCounter));
}
