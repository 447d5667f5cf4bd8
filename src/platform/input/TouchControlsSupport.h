#pragma once

// Axis handling shared by the on-screen stick and the look pad.

#include "platform/core/Math.h"

namespace platform {

/// Each axis clamped to -1..1.
Vector2 ClampAxes(float h, float v);

}  // namespace platform
