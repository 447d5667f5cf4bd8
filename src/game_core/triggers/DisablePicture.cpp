/*
 * Reads the level in play at start and deactivates the whole object when it is 9.
 */
#include "game_core/triggers/DisablePicture.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DisablePicture)

void DisablePicture::Start() {
    if (Constant::CurrLevel == 9) gameObject().SetActive(false);
}
