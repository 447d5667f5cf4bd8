#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

/// A motion-blur image effect on a camera's object: enabled, the camera's picture is blurred.
class MotionBlur : public Behaviour {
    PL_COMPONENT(MotionBlur, Behaviour)
    PL_FIELDS(blurAmount)

    /// How much of the previous picture stays in the next, 0..1 [Limit: 0..1].
    float blurAmount = 0.8f;
};

}  // namespace platform
