/*
 * Hands the authored frame rate to the platform once, as the component awakes.
 */
#include "game_core/loading/TargetFrameRate.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(TargetFrameRate)

void TargetFrameRate::Awake() { platform::Application::SetTargetFrameRate(FrameRate); }
