/*
 * Deactivates its whole object, not just this component, when level 6 is in play.
 */
#include "game_core/triggers/DisableCloset.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DisableCloset)

void DisableCloset::Start() {
    if (Constant::CurrLevel == 6) gameObject().SetActive(false);
}
