#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class LipSync;
}

/// Plays its line through the teacher's lip sync each time it is switched on.
class DialoguePlayer : public Behaviour {
    PL_COMPONENT(DialoguePlayer, Behaviour)
    PL_FIELDS(dialogueToPlay, lipSyncReference)

    AudioClip dialogueToPlay;
    /// Read by no operation: the line goes through the teacher hub's lip sync.
    Ref<platform::LipSync> lipSyncReference;

    void OnEnable() override;
};
