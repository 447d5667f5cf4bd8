#pragma once

#include "platform/ComponentBase.h"

/// The rate-us popup the level-complete sequence copies in after levels 3, 6 and 9 while the
/// player has not rated.
class RateUsPanel : public Behaviour {
    PL_COMPONENT(RateUsPanel, Behaviour)
    PL_METHODS(RateUsButtonPressed, HideRateUsPanel)

    /// Marks the player as having rated, opens the game's store page and closes the popup.
    void RateUsButtonPressed();
    /// Closes the popup; it comes again after the next of levels 3, 6 and 9.
    void HideRateUsPanel();
};
