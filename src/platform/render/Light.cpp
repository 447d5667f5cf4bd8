/*
 * Registers the light component, which adds no logic of its own.
 */
#include "platform/render/Light.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Light)

}  // namespace platform
