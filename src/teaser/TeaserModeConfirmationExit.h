#pragma once

#include "platform/ComponentBase.h"

/// An exit confirmation popup: the scene stands still while it shows, and its no button closes it.
class TeaserModeConfirmationExit : public Behaviour {
    PL_COMPONENT(TeaserModeConfirmationExit, Behaviour)
    PL_METHODS(NoPressed)

    /// Freezes the scene (time scale 0).
    void OnEnable() override;
    /// Time scale back to 1, and the popup hides.
    void NoPressed();
};
