#pragma once

#include "platform/ComponentBase.h"
#include "player/items/InteractionWithView.h"

class GameManagerMultiplayer;
class MultiplayerUIController;

/// The crosshair scanner of the online match: the single-play scan, with the match screens'
/// crosshair and interact button in place of the HUD's.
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

    /// Finds the player facade and the match manager, and switches the scan on for the local
    /// player's avatar only.
    void Start() override;

private:
    MultiplayerUIController* MatchScreens() const;
};
