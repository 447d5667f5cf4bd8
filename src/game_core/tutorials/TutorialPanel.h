#pragma once

#include "game_core/hud/HudSnapshot.h"
#include "game_core/hud/PutAwayControls.h"
#include "platform/ComponentBase.h"

/// A tutorial panel that holds the game still while it is shown: showing it sets the time scale
/// to 0, hiding it sets it to 1, whoever else paused the game; a panel beneath it closing
/// meanwhile leaves the time stopped. While it stands the level's
/// controls are out of the pupil's reach, as under every panel that stops time.
class TutorialPanel : public Behaviour {
    PL_COMPONENT(TutorialPanel, Behaviour)

    void OnEnable() override;
    void OnDisable() override;

private:
    PutAwayControls controls_;
    /// Its place among the panels that hold the time.
    HudSnapshot timeHeld_;
};
