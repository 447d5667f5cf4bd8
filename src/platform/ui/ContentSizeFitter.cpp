/*
 * Registers ContentSizeFitter with the platform; it adds no behaviour of its own.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(ContentSizeFitter)

}  // namespace platform
