#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}

/// The menu's leaderboard button.
class UIScript : public Behaviour {
    PL_COMPONENT(UIScript, Behaviour)
    PL_FIELDS(pointsTxt)
    PL_METHODS(ShowLeaderBoards, GetPointsPressed, RestartPressed)

    /// The live one; the latest created.
    inline static Ref<UIScript> Instance;

    /// Read by no operation.
    Ref<platform::Text> pointsTxt;

    void Awake() override;
    /// Reports the stored win count and opens the leaderboard screen.
    void ShowLeaderBoards();
    void GetPointsPressed() {}
    void RestartPressed() {}
};
