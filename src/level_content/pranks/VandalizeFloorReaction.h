#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

namespace platform {
class Collider;
class LipSync;
}  // namespace platform
class HUD;

/// The sprayed floor's trap: the teacher entering stops, and the fear animation is raised.
class VandalizeFloorReaction : public Behaviour {
    PL_COMPONENT(VandalizeFloorReaction, Behaviour)
    PL_FIELDS(mHud, vandalizeReact, lipSyncReference)
    PL_METHODS(LevelComplete)

    /// Raised when the teacher steps in.
    inline static platform::Event<> fearAnimationCake;
    Ref<HUD> mHud;
    /// For the authors only.
    AudioClip vandalizeReact;
    Ref<platform::LipSync> lipSyncReference;

    void OnTriggerEnter(platform::Collider& other) override;
    /// Wins the level on `mHud`; a target for animation events and bindings.
    void LevelComplete();
};
