/*
 * Registers the component type with the platform and adds no behaviour.
 */
#include "teacher/RedirectVexaOnEnable.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/WayPoint.h"

PL_REGISTER(RedirectVexaOnEnable)
