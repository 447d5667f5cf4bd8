#pragma once

// Easing curves: how a tween's progress through one cycle (0..1) maps to how far its
// value has gone from start to target. Every curve gives exactly 0 at 0 and exactly 1 at 1;
// the elastic and bounce curves leave 0..1 in between.

#include "platform/core/Enum.h"

namespace platform {

/// Easing curves by name; data files name them as written here ("OutBounce").
PL_ENUM(Ease,
        Linear,
        InSine, OutSine, InOutSine,
        InQuad, OutQuad, InOutQuad,
        InCubic, OutCubic, InOutCubic,
        InExpo, OutExpo, InOutExpo,
        InElastic, OutElastic, InOutElastic,
        InBounce, OutBounce, InOutBounce)

/// The curve of a tween that names none: a gentle slow-down to the target.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for `t` in 0..1 (values outside are clamped).
float EaseValue(Ease ease, float t);

}  // namespace platform
