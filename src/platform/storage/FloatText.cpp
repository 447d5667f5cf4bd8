#include "platform/storage/FloatText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

std::string FloatText(float value) {
    char buf[64];
    // Exponents only at the extremes, where plain digits would run long.
    const float magnitude = std::fabs(value);
    const bool plain = magnitude == 0.0f || (magnitude >= 1e-5f && magnitude < 1e15f);
    auto [end, ec] = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return "0";
    return std::string(buf, end);
}

}  // namespace platform
