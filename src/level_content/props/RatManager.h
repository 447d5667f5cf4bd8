#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// The points between which a level's rats wander.
class RatManager : public Behaviour {
    PL_COMPONENT(RatManager, Behaviour)
    PL_FIELDS(pointsForMovement)

    std::vector<Ref<GameObject>> pointsForMovement;
};
