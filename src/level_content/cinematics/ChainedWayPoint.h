#pragma once

#include "teacher/routine/WayPoint.h"

/// A point of a cinematic chain: a waypoint record with the point the model walks to next.
class ChainedWayPoint : public WayPoint {
    PL_COMPONENT(ChainedWayPoint, WayPoint)
    PL_FIELDS(nextPointToMove)

    /// The next point of the chain; none ends the chain here.
    Ref<WayPoint> nextPointToMove;
};
