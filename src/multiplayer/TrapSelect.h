#pragma once

#include <array>

#include "platform/ComponentBase.h"

class GameManagerMultiplayer;
namespace platform {
class Text;
}

/// The teacher's trap selection before the match: up to `maxTrap` of the ten trap spots are
/// armed by their switches within `mTimer` seconds (or until OK); the match starts, and the
/// armed traps are placed, when the objective count the thief sees meanwhile ends.
class TrapSelect : public Behaviour {
    PL_COMPONENT(TrapSelect, Behaviour)
    PL_FIELDS(maxTrap, counter, mTimer, mGameManagerMultiplayer, mtimerText, Hand, HideHand)
    PL_METHODS(OKBtnPressed)

    /// How many traps may be armed at once.
    float maxTrap = 3;
    /// How many are armed now.
    int counter = 0;
    /// Seconds left for the selection. [Limit: >= 0]
    int mTimer = 15;
    Ref<GameManagerMultiplayer> mGameManagerMultiplayer;
    /// Shows mTimer.
    Ref<platform::Text> mtimerText;
    /// A pointing hand, hidden once a switch has been tapped.
    Ref<GameObject> Hand;
    bool HideHand = false;
    /// Which trap indexes are armed.
    std::array<bool, 10> mtraps{};

    /// Ends the selection at the next tick of the count; the match still starts when the
    /// count both players share ends.
    void OKBtnPressed();
    /// The switches may still be tapped: neither OK nor the selection's time has ended it.
    bool choosing() const { return choosing_; }
    /// Records trap `trapId` as armed or not, shows or hides its trap spot and counts it.
    void onTrapSelected(int trapId, bool state);

    /// Clears the flags and starts the count.
    void Start() override;

private:
    Routine Countdown();
    /// OK or the selection's time has ended the choosing.
    void EndChoosing();
    bool choosing_ = true;
};
