/*
 * Decides on each enable whether the DoorManual on the same object is on, from the current
 * episode, level and its own flag.
 */
#include "player/doors/KnockableDoor.h"

#include "game_core/state/Constant.h"
#include "platform/core/Register.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(KnockableDoor)

void KnockableDoor::OnEnable() {
    auto* door = GetComponent<DoorManual>();
    if (!door) return;
    const bool knockLevel = Constant::currentEpisode == 5 && Constant::CurrLevel == 4;
    door->SetEnabled(!(knockLevel && IsDoorKnockable));
}
