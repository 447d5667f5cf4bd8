#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/placers/PlacerRecords.h"

namespace Pranklore_5 {

/// The completed player tasks of the level.
class PlayerTaskManager : public Behaviour {
    PL_COMPONENT(PlayerTaskManager, Behaviour)
    PL_FIELDS(task)

    /// The manager of the running level; reads null once it is destroyed.
    inline static Ref<PlayerTaskManager> Instance;

    /// Completed tasks in order, duplicates allowed.
    std::vector<PlayerTaskName> task;

    void AddToCompletedTasks(PlayerTaskName taskName);

    void Awake() override;
};

}  // namespace Pranklore_5
