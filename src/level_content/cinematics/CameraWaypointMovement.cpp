/*
 * Registers the intro camera's navigator, whose movement is all inherited from WayPointMovement.
 */
#include "level_content/cinematics/CameraWaypointMovement.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(CameraWaypointMovement)
