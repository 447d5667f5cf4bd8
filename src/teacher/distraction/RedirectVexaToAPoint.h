#pragma once

#include "platform/ComponentBase.h"

class NeighbourController;
class WayPoint;

/// A scene hook: when switched on it keeps the teacher's hub and changes nothing else.
class RedirectVexaToAPoint : public Behaviour {
    PL_COMPONENT(RedirectVexaToAPoint, Behaviour)
    PL_FIELDS(DestinationWaypoint, neighbor, SpeedToReachPoint)

    Ref<WayPoint> DestinationWaypoint;
    /// The hub of the object tagged "Enemy", found when switched on.
    Ref<NeighbourController> neighbor;
    float SpeedToReachPoint = 1.5f;

    void OnEnable() override;
};
