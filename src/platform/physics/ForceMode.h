#pragma once

#include "platform/core/Enum.h"

namespace platform {

/// How AddForce changes a body's velocity. Force and Acceleration act over the physics step
/// (Force divided by the mass); Impulse and VelocityChange change the velocity at once
/// (Impulse divided by the mass).
PL_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

}  // namespace platform
