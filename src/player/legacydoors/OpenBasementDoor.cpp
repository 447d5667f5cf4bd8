/*
 * Acts in level 7 alone: turns its own object to y 75 and marks the `DoorManual` open to match.
 */
#include "player/legacydoors/OpenBasementDoor.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(OpenBasementDoor)

void OpenBasementDoor::Start() {
    if (Constant::CurrLevel != 7) return;
    transform().SetEulerAngles({0, 75, 0});
    if (basementDoor) basementDoor->isOpen = true;
}
