#pragma once

// What the teacher's voice-line components share: her lip-sync component and the way a line
// lowers the house's ambience for its length.

#include "platform/ComponentBase.h"

namespace platform {
class LipSync;
}

namespace teacher_voice {

/// The lip-sync component of the object tagged "Enemy", or null.
platform::LipSync* TeacherLipSync();

/// Starts the HUD's ambience fade-down now and its return after `clip`'s length, both as timed
/// routines of `owner`. Nothing happens without a HUD.
void LowerAmbienceFor(platform::Behaviour& owner, const AudioClip& clip);

}  // namespace teacher_voice
