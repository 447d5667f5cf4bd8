#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}
class GameManagerMultiplayer;

/// A second objective popup with a 15-second count, for a scene that uses it in place of the
/// GameModePopup: it launches the match without placing the gift boxes.
class ObjectivePopUp : public Behaviour {
    PL_COMPONENT(ObjectivePopUp, Behaviour)
    PL_FIELDS(mTimer, mGameManagerMultiplayer, mtimerText, objective)

    /// Seconds of the count. [Limit: >= 0]
    int mTimer = 15;
    Ref<GameManagerMultiplayer> mGameManagerMultiplayer;
    Ref<platform::Text> mtimerText;
    /// Its authored text gets the match objective appended.
    Ref<platform::Text> objective;

    void Start() override;

private:
    Routine CountDown();
};
