#pragma once

#include "platform/ComponentBase.h"
#include "platform/core/Enum.h"

class RedirectToMe;

/// Names a group of distraction points that scene events switch on together.
PL_ENUM(SubIdentity, NONE, A, B, C, D, E, F, G, H, I, J)

/// One distraction point of a RedirectPointsManager: its group, the point and its wait.
struct RedirectPoint {
    PL_RECORD(RedirectPoint, redirectPointIdentity, redirectPoint, waitTime)
    SubIdentity redirectPointIdentity = SubIdentity::NONE;
    Ref<RedirectToMe> redirectPoint;
    /// Seconds from the show to switching the point on. [Limit: >= 0]
    float waitTime = 0;
};
