#include "game_core/loading/LowMemory.h"

#include "game_core/loading/FrameRateSetting.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(LowMemory)

void LowMemory::Start() {
    platform::DontDestroyOnLoad(&gameObject());
    // Waits for: a low-memory notification from the platform (OnLowMemory is its handler)
    frame_rate_setting::Set(60);
}

void LowMemory::OnLowMemory() {
    // Waits for: unloading unreferenced assets in the engine; content stays loaded whole today
}
