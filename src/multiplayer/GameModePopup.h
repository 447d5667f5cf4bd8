#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}
class MultiplayerUIController;
class GameManagerMultiplayer;

/// The objective popup of the match: shows the local role's objective for 10 s, then places the
/// gift boxes and launches the match. Every opening runs its own count, so a rematch repeats it.
class GameModePopup : public Behaviour {
    PL_COMPONENT(GameModePopup, Behaviour)
    PL_FIELDS(theifPanel, NeighborPanel, timerText, mUIController, mGameManagerMultiplayer)

    /// Seconds from the end of the versus intro to the match's start: the objective count,
    /// which the online teacher's trap selection keeps too, so both start at once.
    static constexpr int kCountSeconds = 10;

    /// The objective panels of the two roles; the local role's one is shown.
    Ref<GameObject> theifPanel, NeighborPanel;
    /// The count, 9 down to 0.
    Ref<platform::Text> timerText;
    Ref<MultiplayerUIController> mUIController;
    Ref<GameManagerMultiplayer> mGameManagerMultiplayer;

    void OnEnable() override;

private:
    Routine CountDown();
};
