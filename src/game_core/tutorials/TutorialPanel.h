#pragma once

#include "platform/ComponentBase.h"

/// A tutorial panel that holds the game still while it is shown: showing it sets the time scale
/// to 0, hiding it sets it to 1, whoever else paused the game.
class TutorialPanel : public Behaviour {
    PL_COMPONENT(TutorialPanel, Behaviour)

    void OnEnable() override;
    void OnDisable() override;
};
