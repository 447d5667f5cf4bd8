#include "multiplayer/AnimController.h"

#include "multiplayer/CommonMethods.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/net/NetworkView.h"

PL_REGISTER(AnimController)

void AnimController::Awake() {
    if (!mAnimator) mAnimator = GetComponent<platform::Animator>();
}

void AnimController::setAnim(AnimState pAnim) {
    if (pAnim == AnimState::IDLE && currAnim == AnimState::SIT) return;
    if (pAnim != currAnim) {
        prevAnim = currAnim;
        currAnim = pAnim;
        CommonMethods::Call_RPC(GetComponent<platform::net::NetworkView>(), "ChangeAnimation",
                                platform::net::RpcTarget::Others, {static_cast<int>(pAnim)});
    }
    if (mAnimator) mAnimator->SetInteger("State", static_cast<int>(pAnim));
}

void AnimController::setHandAnim(bool isHandUplift) {
    CommonMethods::Call_RPC(GetComponent<platform::net::NetworkView>(), "ChangeHandAnimation",
                            platform::net::RpcTarget::Others, {isHandUplift});
    if (mAnimator) mAnimator->SetBool("BoxCollected", isHandUplift);
}

void AnimController::ChangeAnimation(int pAnimState) {
    if (mAnimator) mAnimator->SetInteger("State", pAnimState);
    if (runAudio) runAudio->SetActive(pAnimState == static_cast<int>(AnimState::RUN));
}

void AnimController::ChangeHandAnimation(bool isHandUpliftState) {
    if (mAnimator) mAnimator->SetBool("BoxCollected", isHandUpliftState);
}
