#pragma once

#include <string_view>

#include "platform/core/Reflection.h"

namespace platform {

/// Reads `text` into `out` in one pass, without the general parser's per-character token
/// buffer: several times quicker on content files, which are most of the start-up's reading.
/// True only when the text is valid JSON nesting at most `maxDepth` deep, and then `out` is the
/// very value nlohmann's parser makes of it (integer, unsigned and float kinds, the last of
/// duplicate keys). False for anything it does not take on itself (\u escapes, a byte-order
/// mark, numbers a double cannot hold, broken or too deep text): the caller then asks the
/// general parser, which decides and says why.
bool ReadPlainJson(std::string_view text, int maxDepth, Json& out);

}  // namespace platform
