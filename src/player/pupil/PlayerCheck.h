#pragma once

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

    /// Pauses the game, puts the level's controls out of reach and shows the panel.
    void ShowTutorialPanel();
    /// Resumes the game, whoever paused it, hides the panel and gives the controls back.
    void HideTutorialPanel();
    /// The same as HideTutorialPanel.
    void HideTutorialExit();

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    // What the panel put away from the HUD, to be given back as it was.
    bool putAway_ = false;
    bool hudItemsShown_ = false, energyShown_ = false, stickShown_ = false, padShown_ = false;
};
