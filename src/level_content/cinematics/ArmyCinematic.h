#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class AudioSource;
}

/// A sound sequence that plays itself once created: reload, laugh, footsteps, then it removes
/// its own object.
class ArmyCinematic : public Behaviour {
    PL_COMPONENT(ArmyCinematic, Behaviour)
    PL_FIELDS(wait1, wait2, wait3, wait4, Laugh, reload, footsteps)

    /// Seconds before the reload. [Limit: >= 0]
    float wait1 = 0;
    /// Seconds from the reload to the laugh. [Limit: >= 0]
    float wait2 = 0;
    /// Seconds from the laugh to the footsteps. [Limit: >= 0]
    float wait3 = 0;
    /// Seconds from the footsteps to the end. [Limit: >= 0]
    float wait4 = 0;
    Ref<platform::AudioSource> Laugh;
    Ref<platform::AudioSource> reload;
    /// Its object is switched on for the footsteps.
    Ref<platform::AudioSource> footsteps;

    void Awake() override;

private:
    Routine PlaySequence();
};
