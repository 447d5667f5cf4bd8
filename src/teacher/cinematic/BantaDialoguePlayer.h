#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class LipSync;
}

/// The secondary character's one line, spoken each time it is switched on.
class BantaDialoguePlayer : public Behaviour {
    PL_COMPONENT(BantaDialoguePlayer, Behaviour)
    PL_FIELDS(lipSync, Dialogue)

    /// The character's lip-sync component.
    Ref<platform::LipSync> lipSync;
    AudioClip Dialogue;

    void OnEnable() override;
};
