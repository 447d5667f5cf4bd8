#include "level_content/pranks/FridgeDoorScript.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

// Registers the component type, which is all this marker needs.
PL_REGISTER(FridgeDoorScript)
