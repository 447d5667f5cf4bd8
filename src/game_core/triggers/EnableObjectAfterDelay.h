#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// When it starts, switches each listed object on or off after the delay at the same position.
class EnableObjectAfterDelay : public Behaviour {
    PL_COMPONENT(EnableObjectAfterDelay, Behaviour)
    PL_FIELDS(ObjectsToEnable, ObjectsToDisable, timeToEnable, timeToDisable)

    std::vector<Ref<GameObject>> ObjectsToEnable, ObjectsToDisable;
    /// Seconds, one per entry of the list of the same position; an object listed twice uses the
    /// delay of its first position. A missing delay is 0 (logged).
    std::vector<float> timeToEnable, timeToDisable;

    void Start() override;
};
