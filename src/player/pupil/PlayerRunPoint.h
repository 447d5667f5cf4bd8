#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Collider;
}

/// Takes over the controls each time it is enabled and runs the player straight at it; the
/// controls come back a moment after the player reaches its trigger volume.
class PlayerRunPoint : public Behaviour {
    PL_COMPONENT(PlayerRunPoint, Behaviour)
    PL_FIELDS(objectToShowOnReach, waitBeforeExec, waitBeforeShow)
    PL_METHODS(OnEnableTasks, ShowObject)

    /// Shown when the player arrives.
    Ref<GameObject> objectToShowOnReach;
    /// Seconds from enabling to the start of the run.
    float waitBeforeExec = 0.5f;
    /// Seconds from arrival to the return of the controls.
    float waitBeforeShow = 0;

    /// Input off, the autonomous run on, the HUD hidden, the player turned toward this point.
    void OnEnableTasks();
    /// Shows the HUD, the reward object and the controls, and allows input again.
    void ShowObject();

    void OnEnable() override;
    /// The player's arrival.
    void OnTriggerEnter(platform::Collider& other) override;
};
