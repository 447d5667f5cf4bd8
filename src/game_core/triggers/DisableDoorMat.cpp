/*
 * Compares the level in play with 8 at start and deactivates the whole object on a match.
 */
#include "game_core/triggers/DisableDoorMat.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DisableDoorMat)

void DisableDoorMat::Start() {
    if (Constant::CurrLevel == 8) gameObject().SetActive(false);
}
