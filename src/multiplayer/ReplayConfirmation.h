#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}

/// The rematch invitation's count: ten seconds to answer, after which the popup closes, the
/// controls freeze and the client leaves the room.
class ReplayConfirmation : public Behaviour {
    PL_COMPONENT(ReplayConfirmation, Behaviour)
    PL_FIELDS(Timer)

    /// Shows 10, 9, ... 1.
    Ref<platform::Text> Timer;

    /// Seconds the invited player has to answer.
    static constexpr int kAnswerSeconds = 10;

    /// Starts the count; an answer closes the popup and so ends it.
    void OnEnable() override;

private:
    Routine Count();
};
