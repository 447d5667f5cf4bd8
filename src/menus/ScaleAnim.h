#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// A pulse: while enabled its object scales to `transformScale` on x and y and back, endlessly.
class ScaleAnim : public Behaviour {
    PL_COMPONENT(ScaleAnim, Behaviour)
    PL_FIELDS(transformScale)

    /// The scale reached on x and y; z stays 1.
    float transformScale = 1.2f;
    /// The pulse's tween, kept to pause and resume it.
    platform::TweenHandle compon;

    void OnEnable() override;
    /// Holds the pulse where it is; the caller resets the scale itself.
    void OnDisable() override;
};
