/*
 * Registers the chain point, whose link CinematicWaypointMovement follows on arrival.
 */
#include "level_content/cinematics/ChainedWayPoint.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ChainedWayPoint)
