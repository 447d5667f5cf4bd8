/*
 * Registers the Text component with the platform through PL_REGISTER.
 */
#include "platform/ui/Text.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Text)

}  // namespace platform
