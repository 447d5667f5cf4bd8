#pragma once

#include "game_core/tutorials/ActionOnBecameVisible.h"
#include "platform/ComponentBase.h"

/// The end of the look-around tutorial: the player turning until the watched renderer comes
/// into view closes the HUD's look-around screen and gives the walk back.
class ActionAfterRotateTutorial : public ActionOnBecameVisible {
    PL_COMPONENT(ActionAfterRotateTutorial, ActionOnBecameVisible)
    PL_FIELDS(logSent)

    /// "RotateTutorial:End" was sent; once per level.
    bool logSent = false;

    /// Sends the end event the first time; every time, hides the look-around screen and resumes
    /// the player's movement.
    void PerformAction() override;
};
