#pragma once

#include "platform/ComponentBase.h"

class Controller3DExampleMultiplayer;
class GameManager;
class SoundManager;
namespace platform {
class Image;
}

/// The run button: in single play it drives the player's movement controller, in a match the
/// networked avatar's control adapter.
class Sprint : public Behaviour {
    PL_COMPONENT(Sprint, Behaviour)
    PL_FIELDS(gameManager, soundObject, isSprintTutorial, controller, eneryFiller)
    PL_METHODS(onDown, onUp, DisableTutorial)

    /// The level's hub, through which the button reaches the player and the control adapter.
    Ref<GameManager> gameManager;
    /// Found at start.
    Ref<SoundManager> soundObject;
    /// While set, pressing and releasing only put the time scale back to 1.
    bool isSprintTutorial = false;
    /// The match avatar's movement controller, found by polling.
    Ref<Controller3DExampleMultiplayer> controller;
    /// Filled at start.
    Ref<platform::Image> eneryFiller;

    /// The pointer goes down on the button.
    void onDown();
    /// The pointer goes up.
    void onUp();
    /// Hides the HUD's run tutorial.
    void DisableTutorial();

    /// Clears the match avatar's sprint, finds the sounds and fills the gauge.
    void Start() override;

private:
    /// Looks for the avatar's controller every 0.1 s and clears its sprint once found.
    Routine FindController();
};
