#pragma once

#include "platform/ComponentBase.h"

class LineOfSight;
class NeighbourController;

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

private:
    /// Stops the chase music, and its start when it is still to come.
    void StopChaseSound();
};
