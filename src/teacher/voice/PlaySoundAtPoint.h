#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Collider;
class LipSync;
}  // namespace platform

/// A trigger in the house: when the teacher walks in, her line plays after a delay, once (the
/// trigger then switches off) or on every entry.
class PlaySoundAtPoint : public Behaviour {
    PL_COMPONENT(PlaySoundAtPoint, Behaviour)
    PL_FIELDS(WaitToPlayDialogue, audioToPlay, lipSyncReference, ColliderToDetect, IsRepititive)

    float WaitToPlayDialogue = 0;
    AudioClip audioToPlay;
    /// The teacher's lip sync, found when the component is created.
    Ref<platform::LipSync> lipSyncReference;
    Ref<platform::Collider> ColliderToDetect;
    /// Fire on every entry.
    bool IsRepititive = false;

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    Routine PlayAfterWait();
};
