/*
 * Registers Canvas, which declares no fields or methods of its own.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Canvas)

}  // namespace platform
