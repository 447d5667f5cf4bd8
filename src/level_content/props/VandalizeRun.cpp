/*
 * Its start callback raises a static event, so listeners need no instance.
 */
#include "level_content/props/VandalizeRun.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(VandalizeRun)

void VandalizeRun::Start() { runAnim.Invoke(); }
