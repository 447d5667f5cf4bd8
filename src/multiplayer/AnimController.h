#pragma once

#include "platform/ComponentBase.h"
#include "platform/core/Enum.h"

namespace platform {
class Animator;
}

/// The networked avatar's animation driver: sets the animator's "State" and "BoxCollected"
/// here and mirrors each change to the other client, whose copy also plays the running sound.
class AnimController : public Behaviour {
    PL_COMPONENT(AnimController, Behaviour)
    PL_FIELDS(mAnimator, prevAnim, currAnim, runAudio)
    PL_METHODS(setHandAnim, ChangeAnimation, ChangeHandAnimation)

    PL_NESTED_ENUM(AnimState, IDLE = 0, WALK = 1, RUN = 2, SIT = 3, ATTACK = 4, DIE = 5, DOUBLE_HANDED = 6)

    /// The avatar's animator; the one on this object when not authored.
    Ref<platform::Animator> mAnimator;
    /// The previous and the current state requested on this client.
    AnimState prevAnim = AnimState::IDLE;
    AnimState currAnim = AnimState::IDLE;
    /// The running sound, on only while a mirrored state is `RUN`.
    Ref<GameObject> runAudio;

    /// Asks for a state: idle while sitting is ignored; a change is sent to the other client;
    /// "State" is set here either way.
    void setAnim(AnimState pAnim);
    /// Hands raised holding the gift box, here and on the other client.
    void setHandAnim(bool isHandUplift);
    /// The other client's state change.
    void ChangeAnimation(int pAnimState);
    /// The other client's hands.
    void ChangeHandAnimation(bool isHandUpliftState);

    void Awake() override;
};
