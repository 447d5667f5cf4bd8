#pragma once

#include "platform/Engine.h"

/// The intro briefing on the HUD's briefing object, with the skip of the teacher's intro cutaway.
class Assistant : public Behaviour {
    PL_COMPONENT(Assistant, Behaviour)
    PL_FIELDS(skipCinematicWaitTime)

    /// Seconds after the briefing starts before the skip button is decided; the level builder
    /// copies it from the level. [Limit: >= 0]
    float skipCinematicWaitTime = 2;
};
