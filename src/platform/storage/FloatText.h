#pragma once

#include <string>

namespace platform {

/// The shortest decimal text that reads back as the same float, in plain digits for everyday
/// magnitudes: 50 gives "50", 2.5 gives "2.5", 100000 gives "100000"; 1e20 gives "1e+20".
std::string FloatText(float value);

}  // namespace platform
