#pragma once

namespace platform {

// Sums of frame steps fall a hair short of round numbers (30 × 1/60 < 0.5), so times built from
// them compare with this slack: clips, one-shots, animator states, lip sync.
inline constexpr double kTimeSlack = 1e-6;

}  // namespace platform
