/*
 * Registers a low-memory listener in Start and removes it in OnDestroy, with the stored handle
 * linking the two.
 */
#include "game_core/loading/LowMemory.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(LowMemory)

void LowMemory::Start() {
    platform::DontDestroyOnLoad(&gameObject());
    lowMemoryListener_ = world().AddLowMemoryListener([self = Ref<LowMemory>(this)] {
        if (self) self->OnLowMemory();
    });
    platform::Application::SetTargetFrameRate(60);
}

void LowMemory::OnDestroy() {
    // Zero means nothing is registered, which covers an object destroyed before its Start ran.
    if (lowMemoryListener_) world().RemoveLowMemoryListener(lowMemoryListener_);
    lowMemoryListener_ = 0;
}

void LowMemory::OnLowMemory() { platform::Resources::UnloadUnusedAssets(); }
