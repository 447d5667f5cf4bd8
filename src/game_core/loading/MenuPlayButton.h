#pragma once

#include "platform/ComponentBase.h"

/// The stand-in menu's play button: single play of one level, through the loading screen.
class MenuPlayButton : public Behaviour {
    PL_COMPONENT(MenuPlayButton, Behaviour)
    PL_FIELDS(episode, level)
    PL_METHODS(OnPlayPressed)

    /// The episode and level the press plays. [Limit: level >= 1]
    int episode = 1;
    int level = 1;

    /// Makes the level the current one and loads the loading scene.
    void OnPlayPressed();
};
