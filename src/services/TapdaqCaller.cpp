/*
 * Raises the class-wide play count by 1 on start; the total is shared, not per object.
 */
#include "services/TapdaqCaller.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/TapdaqManager.h"

PL_REGISTER(TapdaqCaller)

void TapdaqCaller::Start() {
    tapdaqManager = platform::FindObjectOfType<TapdaqManager>();
    ++Constant::playIteration;
}
