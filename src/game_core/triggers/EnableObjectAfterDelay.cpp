/*
 * Hands both object lists and their delays to the shared scheduler at start; the quoted names
 * serve only its error lines.
 */
#include "game_core/triggers/EnableObjectAfterDelay.h"

#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(EnableObjectAfterDelay)

void EnableObjectAfterDelay::Start() {
    level_triggers::ScheduleSwitches(*this, ObjectsToEnable, timeToEnable, true, "timeToEnable");
    level_triggers::ScheduleSwitches(*this, ObjectsToDisable, timeToDisable, false, "timeToDisable");
}
