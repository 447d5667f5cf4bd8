#pragma once

#include "platform/ComponentBase.h"

/// The easing of a `TransitionParams`.
PL_ENUM(EaseType, Linear = 0, EaseInQuad = 1, EaseOutQuad = 2)

/// The loop mode `RectMover` holds; nothing reads it.
PL_ENUM(LoopType, Loop = 0, SingleTime = 1)

/// Timing of one transition.
struct TransitionParams {
    PL_RECORD(TransitionParams, duration, delay, easing)
    float duration = 0;
    float delay = 0;
    EaseType easing = EaseType::Linear;
};
