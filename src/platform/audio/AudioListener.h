#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

/// The ear of the scene (on the main camera), and the static switches of the current world's
/// sound: the global pause and the global volume.
class AudioListener : public Behaviour {
    PL_COMPONENT(AudioListener, Behaviour)

    /// While paused no source advances or ends; sources keep reporting that they play.
    static bool pause();
    /// Pauses or resumes every sound of the current world.
    static void SetPause(bool paused);
    /// The global volume. [Limit: 0..1]
    static float volume();
    /// Clamped to 0..1.
    static void SetVolume(float volume);
};

}  // namespace platform
