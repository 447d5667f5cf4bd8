#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// A trigger on a door leaf that swings the leaf open for the teacher on some levels, and shut
/// again after she leaves on every level.
class InteractAsDoorOnNeighbour : public Behaviour {
    PL_COMPONENT(InteractAsDoorOnNeighbour, Behaviour)
    PL_FIELDS(levelsForActivation, closeTime, openTime, closeValue, openValue)

    /// Levels (of the episode in play) on which she opens it.
    std::vector<int> levelsForActivation;
    float closeTime = 1;
    float openTime = 1;
    /// Local Euler angles of the leaf.
    Vector3 closeValue{0.0f};
    Vector3 openValue{0.0f};

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    /// 0.8 s after she enters, the leaf turns open over `openTime`.
    Routine OpenDoor();
    /// 1 s after she leaves, the leaf turns shut over `closeTime`.
    Routine CloseDoor();
};
