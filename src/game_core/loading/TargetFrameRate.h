#pragma once

#include "platform/ComponentBase.h"

/// Sets the frame rate the platform aims for when its scene is created.
class TargetFrameRate : public Behaviour {
    PL_COMPONENT(TargetFrameRate, Behaviour)
    PL_FIELDS(FrameRate)

    /// Frames per second. [Limit: > 0]
    int FrameRate = 60;

    void Awake() override;
};
