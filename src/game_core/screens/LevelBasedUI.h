#pragma once

#include "platform/ComponentBase.h"

/// Base of the in-level full-screen overlays: while one is shown the HUD's items, the hint panel,
/// the inventory tray and the joystick are away and the player stands still.
class LevelBasedUI : public Behaviour {
    PL_COMPONENT(LevelBasedUI, Behaviour)

    /// Runs when the overlay's object is shown: puts the HUD away, holds the player and becomes
    /// the hub's current overlay.
    virtual void OnShow();
    /// Runs when the overlay's object is hidden: the HUD and the player come back; the hub keeps
    /// referring to the overlay.
    virtual void OnHide();

    void OnEnable() override;
    void OnDisable() override;
};
