#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class RotateTween;

/// A vehicle that drives straight ahead and halts once at each "StopPoint" it meets.
class ObjectMovementStraight : public Behaviour {
    PL_COMPONENT(ObjectMovementStraight, Behaviour)
    PL_FIELDS(movementSpeed, movementSound, canMove, waitBeforeMovement, interWait, tyres)

    /// Units per second along its own forward axis.
    float movementSpeed = 5;
    /// Played from start through the halts; none drives silently.
    AudioClip movementSound;
    bool canMove = false;
    /// Seconds before it first drives. [Limit: >= 0]
    float waitBeforeMovement = 1;
    /// Seconds of each halt. [Limit: >= 0]
    float interWait = 1;
    /// The wheel spinners, running only while it drives.
    std::vector<Ref<RotateTween>> tyres;
    /// The source on its own object, taken at start.
    Ref<AudioSource> audioSou;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void SetTyres(bool spinning);
    Routine DriveAfter(float seconds);
};
