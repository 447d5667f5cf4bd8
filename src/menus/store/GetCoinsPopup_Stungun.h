#pragma once

#include "platform/ComponentBase.h"

/// The store panel's variant of the online match's not-enough-coins popup: an Ok button only.
// Waits for: MainMenu (the field mMainMenu; the popup's operations do not use it).
class GetCoinsPopup_Stungun : public Behaviour {
    PL_COMPONENT(GetCoinsPopup_Stungun, Behaviour)
    PL_METHODS(OnOkPressed)

    /// Hides the popup.
    void OnOkPressed();

    void OnEnable() override;
};
