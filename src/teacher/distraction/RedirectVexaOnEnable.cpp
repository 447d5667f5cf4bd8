/*
 * Registers the component type, which overrides no engine callback of its own.
 */
#include "teacher/distraction/RedirectVexaOnEnable.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/routine/WayPoint.h"

PL_REGISTER(RedirectVexaOnEnable)
