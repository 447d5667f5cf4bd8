#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class AudioSource;
class LipSync;
}  // namespace platform
class HUD;

/// The spray prank's reaction holder: it finds the HUD and the teacher's lips; only its level win acts.
class VandalizeReaction : public Behaviour {
    PL_COMPONENT(VandalizeReaction, Behaviour)
    PL_FIELDS(mHud, vandalizeReact, VandalizeReactionDialogue, lipSyncReference)
    PL_METHODS(LevelComplete)

    Ref<HUD> mHud;
    /// For the authors only.
    Ref<platform::AudioSource> vandalizeReact;
    AudioClip VandalizeReactionDialogue;
    Ref<platform::LipSync> lipSyncReference;

    void Start() override;
    /// Wins the level on `mHud`; a target for animation events and bindings.
    void LevelComplete();
};
