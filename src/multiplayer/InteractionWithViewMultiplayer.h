#pragma once

#include "platform/ComponentBase.h"
#include "player/items/InteractionWithView.h"

class GameManagerMultiplayer;
class MultiplayerUIController;

/// The crosshair scanner of the online match: the single-play scan, with the match screens'
/// crosshair and interact button in place of the HUD's.
// Waits for: the match's networked avatar (no content places this scanner until the online
// match creates its player).
class InteractionWithViewMultiplayer : public InteractionWithView {
    PL_COMPONENT(InteractionWithViewMultiplayer, InteractionWithView)
    PL_FIELDS(gameManagerMultiplayer)

    /// The match manager, found when the scanner starts.
    Ref<GameManagerMultiplayer> gameManagerMultiplayer;

    /// True starts the scan loop; false lets the running loop end at its next tick and puts the
    /// match crosshair back to normal.
    void Toggle_CheckingWith_View(bool b) override;
    /// The match screens' interact button and crosshair follow `b`; the throw of the held item is
    /// bound to the HUD's interact button as in single play.
    void OnDetectedForThrow(bool b) override;

    /// Switches the scan on and finds the player facade and the match manager.
    void Start() override;

private:
    MultiplayerUIController* MatchScreens() const;
};
