#pragma once

#include "platform/ComponentBase.h"

/// The first scene's starter: starts analytics and moves on to the menu scene.
class Splash : public Behaviour {
    PL_COMPONENT(Splash, Behaviour)
    PL_METHODS(LoadMainMenuScene)

    /// Loads the menu scene in the background.
    void LoadMainMenuScene();

    void Awake() override;
    void Start() override;
};
