/*
 * Reads the level number once, at start, so a later change to it has no effect here.
 */
#include "game_core/triggers/SecretDoorEnable.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SecretDoorEnable)

void SecretDoorEnable::Start() {
    if (Constant::CurrLevel == 5) gameObject().SetActive(false);
}
