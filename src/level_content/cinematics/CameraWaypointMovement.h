#pragma once

#include "teacher/routine/WayPointMovement.h"

/// The level-intro camera's navigator: a routine navigator with nothing of its own, named apart
/// so the intro briefing can hold it.
// Waits for: the level-intro camera flight (the intro is the teacher's own cutaway until then).
class CameraWaypointMovement : public WayPointMovement {
    PL_COMPONENT(CameraWaypointMovement, WayPointMovement)
};
