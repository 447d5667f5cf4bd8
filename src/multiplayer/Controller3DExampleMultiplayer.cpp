#include "multiplayer/Controller3DExampleMultiplayer.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(Controller3DExampleMultiplayer)
