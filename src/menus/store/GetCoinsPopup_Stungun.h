#pragma once

#include "platform/ComponentBase.h"

class MainMenu;

/// The store panel's variant of the online match's not-enough-coins popup: an Ok button only.
class GetCoinsPopup_Stungun : public Behaviour {
    PL_COMPONENT(GetCoinsPopup_Stungun, Behaviour)
    PL_FIELDS(mMainMenu)
    PL_METHODS(OnOkPressed)

    /// The menu controller; the popup's operations do not use it.
    Ref<MainMenu> mMainMenu;

    /// Hides the popup.
    void OnOkPressed();

    void OnEnable() override;
};
