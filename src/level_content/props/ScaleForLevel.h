#pragma once

#include "platform/ComponentBase.h"

/// Poses its object differently in one level of one episode.
class ScaleForLevel : public Behaviour {
    PL_COMPONENT(ScaleForLevel, Behaviour)
    PL_FIELDS(levelNum, episodeNum, updatedPos, updatedAngle, updatedScale)

    int levelNum = 0;
    int episodeNum = 0;
    /// Local position.
    Vector3 updatedPos{0.0f};
    /// World Euler angles.
    Vector3 updatedAngle{0.0f};
    /// Local scale.
    Vector3 updatedScale{1.0f};

    void Start() override;
};
