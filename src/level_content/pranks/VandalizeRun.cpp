/*
 * Raises a static event from its start callback.
 */
#include "level_content/pranks/VandalizeRun.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(VandalizeRun)

void VandalizeRun::Start() { runAnim.Invoke(); }
