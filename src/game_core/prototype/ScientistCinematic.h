#pragma once

#include "platform/ComponentBase.h"

/// A two-stage particle cinematic: the first effect after `wait1`, the second `wait2` later.
class ScientistCinematic : public Behaviour {
    PL_COMPONENT(ScientistCinematic, Behaviour)
    PL_FIELDS(wait1, wait2, particalEffect1, particalEffect2, crazyLaugh)

    /// Seconds of scaled time. [Limit: >= 0]
    float wait1 = 0, wait2 = 0;
    Ref<GameObject> particalEffect1, particalEffect2;
    /// Never played.
    Ref<AudioSource> crazyLaugh;

    void Start() override;

private:
    Routine Play();
};
