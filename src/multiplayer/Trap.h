#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Collider;
}

// The level traps of single play hold the plain name "Trap" (teacher/senses), so the match's
// trap lives in a namespace of its own and data names it "Multiplayer.Trap".
namespace Multiplayer {

/// One of the teacher's trap spots in the match: the thief walking into it is stunned on the
/// thief's client and revealed on the teacher's, where its radar mark blinks with an alert.
/// Its own trigger collider rests for a while after each catch, so one walk-through stuns once.
class Trap : public Behaviour {
    PL_COMPONENT(Trap, Behaviour)
    PL_FIELDS(trapId)
    PL_METHODS(Enable)

    /// Not used: the match addresses its traps by their place in its list.
    int trapId = 0;

    /// Seconds the trap rests after a catch, and that its mark shows on the teacher's radar.
    static constexpr float kRestSeconds = 2.0f;
    /// Seconds the alert sound plays.
    static constexpr float kAlertSeconds = 5.0f;

    /// Gives the HUD's controls back; no match flow calls it.
    void Enable();

    void OnTriggerEnter(platform::Collider& other) override;

private:
    Routine ArmAgain(bool hideMark);
};

}  // namespace Multiplayer
