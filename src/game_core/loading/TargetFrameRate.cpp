#include "game_core/loading/TargetFrameRate.h"

#include "game_core/loading/FrameRateSetting.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(TargetFrameRate)

void TargetFrameRate::Awake() { frame_rate_setting::Set(FrameRate); }
