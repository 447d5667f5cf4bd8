#pragma once

#include "game_core/hud/HudSnapshot.h"
#include "game_core/hud/PutAwayControls.h"
#include "platform/ComponentBase.h"

namespace platform {
class Collider;
}

/// On the player: shows the hide button while the player stands in a hide spot, and runs the
/// tutorial panel's buttons.
class PlayerCheck : public Behaviour {
    PL_COMPONENT(PlayerCheck, Behaviour)
    PL_FIELDS(hideBtn, hidePos, TutorialPanel)
    PL_METHODS(ShowTutorialPanel, HideTutorialPanel, HideTutorialExit)

    Ref<GameObject> hideBtn;
    /// Only written to the debug log.
    Ref<Transform> hidePos;
    Ref<GameObject> TutorialPanel;

    /// Pauses the game and shows the panel; the level's controls are out of reach meanwhile.
    void ShowTutorialPanel();
    /// Resumes the game, whoever paused it, gives back the controls the panel put away and
    /// hides the panel.
    void HideTutorialPanel();
    /// The same as HideTutorialPanel.
    void HideTutorialExit();

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    /// What the panel put away while it stops time.
    PutAwayControls controls_;
    /// The panel's place among the panels that hold the time, so that one beneath it closing
    /// first hands its time to this one.
    HudSnapshot timeHeld_;
};
