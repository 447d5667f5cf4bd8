#pragma once

#include "platform/ComponentBase.h"

class NeighbourController;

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

/// The teacher's alert: chase music, the detection sound object and the hand-over to the chase.
class AlertComponent : public Behaviour {
    PL_COMPONENT(AlertComponent, Behaviour)
    PL_FIELDS(target, NController, chaseSound, lineOfSight, detectionSound)
    PL_METHODS(PlayChaseSound, StartLookingForTarget, StopLookingForTarget)

    /// The object tagged "Player", looked up at start.
    Ref<GameObject> target;
    Ref<NeighbourController> NController;
    Ref<AudioSource> chaseSound;
    Ref<LineOfSight> lineOfSight;
    /// Switched on while she is alerted.
    Ref<GameObject> detectionSound;

    /// Raises the alert: chase music 0.7 s later, the detection sound and an ordinary chase.
    void Alert(GameObject* pTarget);
    void PlayChaseSound();
    /// Re-arms the sight and stops the chase music.
    void StartLookingForTarget();
    /// Stops the chase music and switches the detection sound off.
    void StopLookingForTarget();

    void Start() override;
};
