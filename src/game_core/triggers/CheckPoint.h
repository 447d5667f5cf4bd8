#pragma once

#include "platform/ComponentBase.h"

/// A volume that wins the level when the player walks in; it reacts once, and can switch a
/// flash camera on a second later.
class CheckPoint : public Behaviour {
    PL_COMPONENT(CheckPoint, Behaviour)
    PL_FIELDS(flashCam)
    PL_METHODS(EnableCam)

    /// Switched on 1 s after the player's entry; optional.
    Ref<GameObject> flashCam;

    /// Switches `flashCam` on.
    void EnableCam();

    void OnTriggerEnter(platform::Collider& other) override;
};
