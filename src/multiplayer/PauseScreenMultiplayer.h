#pragma once

#include "platform/ComponentBase.h"

/// The match pause panel. Only the local controls are frozen while it shows: the match timer,
/// the opponent and the bot go on.
class PauseScreenMultiplayer : public Behaviour {
    PL_COMPONENT(PauseScreenMultiplayer, Behaviour)
    PL_METHODS(OnResumePressed, OnHomePressed, LoadMenu)

    /// Gives the controls back and closes the panel.
    void OnResumePressed();
    /// Leaves the match for the menu.
    void OnHomePressed();
    /// Drops the connection and loads the menu.
    void LoadMenu();

    void OnEnable() override;
};
