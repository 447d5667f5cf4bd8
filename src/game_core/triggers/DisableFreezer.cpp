/*
 * Checks the level in play at start and deactivates the whole object if it is 10.
 */
#include "game_core/triggers/DisableFreezer.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DisableFreezer)

void DisableFreezer::Start() {
    if (Constant::CurrLevel == 10) gameObject().SetActive(false);
}
