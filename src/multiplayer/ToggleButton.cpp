#include "multiplayer/ToggleButton.h"

#include "game_core/state/ObjectSwitch.h"
#include "multiplayer/TrapSelect.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ToggleButton)

void ToggleButton::onTap() {
    // Once OK or the selection's time has ended it, the traps stay as chosen.
    if (!mTrapSelect || !mTrapSelect->choosing()) return;
    if (!state && static_cast<float>(mTrapSelect->counter) >= mTrapSelect->maxTrap) return;
    mTrapSelect->HideHand = true;
    state = !state;
    ShowIfPresent(enableState, state);
    ShowIfPresent(disableState, !state);
    mTrapSelect->onTrapSelected(id, state);
}
