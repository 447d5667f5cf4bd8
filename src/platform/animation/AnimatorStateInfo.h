#pragma once

#include <string>
#include <string_view>

namespace platform {

/// What one layer of an animator plays.
struct AnimatorStateInfo {
    std::string name;           // empty without a controller
    std::string clip;
    float length = 0;           // seconds of the clip
    float normalizedTime = 0;   // clip lengths played since the state began; above 1 once a loop came round
    bool loop = false;
    /// True when the layer plays the state of that name.
    bool IsName(std::string_view state) const { return name == state; }
};

}  // namespace platform
