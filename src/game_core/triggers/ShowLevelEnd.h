#pragma once

#include "platform/ComponentBase.h"

/// A volume that wins the level `delay` seconds after the teacher walks in. Every entry
/// schedules a win; the HUD ends the level only once.
class ShowLevelEnd : public Behaviour {
    PL_COMPONENT(ShowLevelEnd, Behaviour)
    PL_FIELDS(delay)
    PL_METHODS(ShowEnd)

    /// Seconds from her entry to the win. [Limit: >= 0]
    float delay = 3;

    /// Wins the level through the HUD on the object tagged "HUD".
    void ShowEnd();

    void OnTriggerEnter(platform::Collider& other) override;
};
