#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

/// A light source that can be switched on and off.
class Light : public Behaviour {
    PL_COMPONENT(Light, Behaviour)
    PL_FIELDS(intensity, color, range)

    float intensity = 1;
    Color color;
    /// How far a point or spot light reaches [Limit: >= 0].
    float range = 10;
};

}  // namespace platform
