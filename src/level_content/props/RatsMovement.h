#pragma once

#include "platform/ComponentBase.h"

class RatManager;

/// A rat that heads for a new random point of its manager every 3 s.
class RatsMovement : public Behaviour {
    PL_COMPONENT(RatsMovement, Behaviour)
    PL_FIELDS(ratManager)

    Ref<RatManager> ratManager;

    void Start() override;

    /// Seconds of one move: a whole 4 or 5.
    static int PickMoveSeconds();
    static constexpr float kWaitSeconds = 3;

private:
    Routine Wander();
};
