#pragma once

#include "platform/ComponentBase.h"

class AlertComponent;

/// A detection-sound prototype that finds the player and the teacher's alert and then does
/// nothing more.
class DetectionSound : public Behaviour {
    PL_COMPONENT(DetectionSound, Behaviour)
    PL_FIELDS(distance, target, enemyDetection, foundPlayer, hidePlayer, interval, alert)

    /// Kept for the authors; not read. [Limit: >= 0]
    float distance = 7;
    /// The object tagged "Player", found when it starts.
    Ref<GameObject> target;
    /// Never played.
    Ref<AudioSource> enemyDetection;
    /// Not read.
    bool foundPlayer = false, hidePlayer = false;
    /// Not read. [Limit: >= 0]
    float interval = 0.2f;
    /// The teacher's alert, found when it starts.
    Ref<AlertComponent> alert;

    void Start() override;

private:
    Routine WaitForTheFrameEnd();
};
