#pragma once

#include "platform/ComponentBase.h"

/// Kept across scenes from its start: frees assets nothing references when the platform runs
/// short of memory, and asks for 60 frames a second.
class LowMemory : public Behaviour {
    PL_COMPONENT(LowMemory, Behaviour)
    PL_METHODS(OnLowMemory)

    /// The platform's low-memory notification: unloads unreferenced assets.
    void OnLowMemory();

    void Start() override;
    void OnDestroy() override;

private:
    int lowMemoryListener_ = 0;
};
