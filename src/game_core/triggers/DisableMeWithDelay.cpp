/*
 * Starts the shared delayed switch on its own object at each enable, with "off" as the target
 * state.
 */
#include "game_core/triggers/DisableMeWithDelay.h"

#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DisableMeWithDelay)

void DisableMeWithDelay::OnEnable() {
    StartCoroutine(level_triggers::SwitchAfter(&gameObject(), delayBeforeDisable, false));
}
