#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Each time it is enabled, its direct children swap their local positions at random.
class PositionRandomizer : public Behaviour {
    PL_COMPONENT(PositionRandomizer, Behaviour)
    PL_FIELDS(childObjects, positions)

    /// The children and their local positions, gathered anew on every enable.
    std::vector<Ref<GameObject>> childObjects;
    std::vector<Vector3> positions;

    void OnEnable() override;
};
