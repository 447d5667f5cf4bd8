/*
 * Registers MotionBlur, a component holding just the blur amount.
 */
#include "platform/render/MotionBlur.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(MotionBlur)

}  // namespace platform
