/*
 * Deactivates its whole object at start when the level in play equals the authored number.
 */
#include "game_core/triggers/DisableMe.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DisableMe)

void DisableMe::Start() {
    if (Constant::CurrLevel == levelNum) gameObject().SetActive(false);
}
