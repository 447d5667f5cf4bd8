/*
 * Deactivates its whole object at start if the level in play is 3.
 */
#include "game_core/triggers/DisableWindow.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DisableWindow)

void DisableWindow::Start() {
    if (Constant::CurrLevel == 3) gameObject().SetActive(false);
}
