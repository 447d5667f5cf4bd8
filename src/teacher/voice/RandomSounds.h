#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Patrol sounds: a random clip of three at its position every 6 to 18 s, counted only while its
/// object is more than 2.5 units from its target.
class RandomSounds : public Behaviour {
    PL_COMPONENT(RandomSounds, Behaviour)
    PL_FIELDS(duringPatroling, Target, randomMusic, randomTime, timeCounter)
    PL_METHODS(ChooseMusic)

    /// At least three clips; the picks are among the first three.
    std::vector<AudioClip> duringPatroling;
    Ref<GameObject> Target;
    /// Index of the last clip played.
    int randomMusic = 0;
    /// The current interval, in seconds.
    float randomTime = 12;
    /// Seconds counted since the last clip.
    float timeCounter = 0;

    void Update() override;
    void ChooseMusic();
};
