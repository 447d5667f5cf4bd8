#pragma once

// The frame rate the game asks the platform for. The runner steps fixed frames of 1/60 s, so
// the request is only kept here, where the timeline and tests can read it.
// Waits for: a target frame rate in the engine that paces its frames

namespace frame_rate_setting {

/// The last frame rate asked for; -1 before any request (the platform's own default).
int Current();
void Set(int framesPerSecond);
void Reset();

}  // namespace frame_rate_setting
