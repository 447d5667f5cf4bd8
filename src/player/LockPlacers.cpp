#include "player/LockPlacers.h"

#include "platform/core/Register.h"

namespace Pranklore_5 {
PL_REGISTER(DoorLocked)
PL_REGISTER(ChockeyLocked)
PL_REGISTER(CageLock)
PL_REGISTER(WindowLocked)
PL_REGISTER(PlankManager)
}  // namespace Pranklore_5
