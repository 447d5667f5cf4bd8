#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Interactable.h"

class WayPoint;

/// A sprayed floor: it moves the hint on and, in level 7 of episode 1, arms the teacher's waypoints.
class VandalizeFloor : public Interactable {
    PL_COMPONENT(VandalizeFloor, Interactable)
    PL_FIELDS(vandelize, vexaReaction, ShouldUpdateHint, DestinationWaypoint)
    PL_METHODS(OnInteraction)

    /// For the authors only.
    Ref<GameObject> vandelize, vexaReaction;
    bool ShouldUpdateHint = false;
    /// For the authors only.
    Ref<WayPoint> DestinationWaypoint;

    void OnInteraction() override;
};
