#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class NavMeshAgent;
}

/// Each time it is switched on, sends the secondary character to `point` after `time` seconds.
class BantaSetDestination : public Behaviour {
    PL_COMPONENT(BantaSetDestination, Behaviour)
    PL_FIELDS(agent, point, time)
    PL_METHODS(SetDest)

    Ref<platform::NavMeshAgent> agent;
    Ref<Transform> point;
    /// Seconds from switching on to the walk. [Limit: >= 0]
    float time = 0;

    void OnEnable() override;
    void SetDest();
};
