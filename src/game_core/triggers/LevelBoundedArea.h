#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Marks the doors that stay closed in the first four levels of episode 1, after the stored
/// current level of the episode (not the level in play, which a replay may set lower).
class LevelBoundedArea : public Behaviour {
    PL_COMPONENT(LevelBoundedArea, Behaviour)
    PL_FIELDS(doorsGameObjects, doorsGameObjects2, doorsGameObjects3, doorsGameObjects4)

    /// Objects with a door component, for stored levels 1, 2, 3 and 4.
    std::vector<Ref<GameObject>> doorsGameObjects, doorsGameObjects2, doorsGameObjects3, doorsGameObjects4;

    void Start() override;
};
