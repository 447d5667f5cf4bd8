#pragma once

#include "teacher/routine/WayPointMovement.h"

/// The level-intro camera's navigator: a routine navigator with nothing of its own, named apart
/// so the intro briefing can hold it. The shipped levels open on the teacher's own cutaway and
/// fly no intro camera; Samples/Cinematics places one beside the briefing panel.
class CameraWaypointMovement : public WayPointMovement {
    PL_COMPONENT(CameraWaypointMovement, WayPointMovement)
};
