#pragma once

#include "platform/core/Enum.h"

namespace platform {

/// How a label's letters are drawn.
PL_ENUM(FontStyle, Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3)

}  // namespace platform
