/*
 * Registers Graphic, the coloured base that Image builds on, with the platform.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Graphic)

}  // namespace platform
