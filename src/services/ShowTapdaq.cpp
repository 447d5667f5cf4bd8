/*
 * Looks up the wrapper once at start and copies the level; without a level callback currLevel
 * stays as it was.
 */
#include "services/ShowTapdaq.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/TapdaqManager.h"

PL_REGISTER(ShowTapdaq)

void ShowTapdaq::Start() {
    tapdaqManager = platform::FindObjectOfType<TapdaqManager>();
    if (CurrentLevel) currLevel = CurrentLevel();
}

void ShowTapdaq::XJGone() { platform::Log::Debug("QX >> XJGone"); }
