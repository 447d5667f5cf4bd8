/*
 * Applies a level entry's two door lists, one clearing the interactable flag, the other marking
 * doors totally closed and disabling them; null references are skipped.
 */
#include "game_core/level/LevelRecords.h"

#include "platform/Engine.h"
#include "player/doors/DoorManual.h"

void LevelsList::LockDoors() {
    for (const Ref<DoorManual>& door : doorsToCloseForPlayer)
        if (door) door->isInteractable = false;
}

void LevelsList::DisableLockedDoors() {
    for (const Ref<DoorManual>& door : doorsToDisable) {
        if (!door) continue;
        door->isTotallyClosed = true;
        door->SetEnabled(false);
    }
}
