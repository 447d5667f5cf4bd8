#include "platform/ui/Image.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Image)

}  // namespace platform
