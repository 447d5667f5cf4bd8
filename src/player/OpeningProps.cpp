#include "platform/core/Register.h"
#include "player/ClosetDoorsOpen.h"
#include "player/InteractableDoor.h"
#include "player/LockPlacers.h"

namespace Pranklore_5 {
PL_REGISTER(InteractableDoor)
PL_REGISTER(ClosetDoorsOpen)
}  // namespace Pranklore_5
