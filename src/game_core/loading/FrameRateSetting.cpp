/*
 * Keeps one shared number that Set overwrites unchecked and Reset returns to -1.
 */
#include "game_core/loading/FrameRateSetting.h"

namespace frame_rate_setting {
namespace {
int requested = -1;
}

int Current() { return requested; }
void Set(int framesPerSecond) { requested = framesPerSecond; }
void Reset() { requested = -1; }

}  // namespace frame_rate_setting
