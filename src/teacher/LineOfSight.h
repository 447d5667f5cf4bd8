#pragma once

#include "platform/ComponentBase.h"

/// The teacher's sight trigger. While the player stands inside, a ray test repeats; the first
/// hit alerts her. The static `deactive` switches every sight test off.
class LineOfSight : public Behaviour {
    PL_COMPONENT(LineOfSight, Behaviour)
    PL_FIELDS(isPlayerInLineOfSight, foundPlayer, interval, pointForRaycast, target)

    /// The global sight switch: while set no sight test runs.
    inline static bool deactive = false;
    /// The player is inside the trigger.
    bool isPlayerInLineOfSight = false;
    /// The player was seen since the sight was last re-armed.
    bool foundPlayer = false;
    /// Seconds between two sight tests. [Limit: > 0]
    float interval = 0.2f;
    /// Origin of the sight ray (her eyes).
    Ref<GameObject> pointForRaycast;
    /// The player inside the trigger.
    Ref<GameObject> target;

    /// Forgets the player, waits `waitTime`, then cycles the sight's colliders so a player
    /// inside enters anew. Callers start it on their own component.
    Routine ResetMe(float waitTime);
    /// Starts ResetMe on this component.
    void ResetMeMethod(float waitTime);
};
