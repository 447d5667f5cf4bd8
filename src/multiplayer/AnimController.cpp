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

namespace {
/// Only the owner's copy mirrors its states: the room server refuses calls through a view the
/// sender does not own, and where the match sets the opponent's copy (the caught scene, the
/// rematch reset) the opponent's own client sets its avatar the same way.
bool AnimControllerMirrors(const platform::net::NetworkView* view) {
    return !view || !view->isInstantiated() || view->IsMine();
}
}  // namespace

void AnimController::setAnim(AnimState pAnim) {
    if (pAnim == AnimState::IDLE && currAnim == AnimState::SIT) return;
    if (pAnim != currAnim) {
        prevAnim = currAnim;
        currAnim = pAnim;
        if (auto* view = GetComponent<platform::net::NetworkView>(); AnimControllerMirrors(view))
            CommonMethods::Call_RPC(view, "ChangeAnimation", platform::net::RpcTarget::Others, {static_cast<int>(pAnim)});
    }
    if (mAnimator) mAnimator->SetInteger("State", static_cast<int>(pAnim));
}

void AnimController::setHandAnim(bool isHandUplift) {
    if (auto* view = GetComponent<platform::net::NetworkView>(); AnimControllerMirrors(view))
        CommonMethods::Call_RPC(view, "ChangeHandAnimation", platform::net::RpcTarget::Others, {isHandUplift});
    if (mAnimator) mAnimator->SetBool("BoxCollected", isHandUplift);
}

void AnimController::ChangeAnimation(int pAnimState) {
    if (mAnimator) mAnimator->SetInteger("State", pAnimState);
    if (runAudio) runAudio->SetActive(pAnimState == static_cast<int>(AnimState::RUN));
}

void AnimController::ChangeHandAnimation(bool isHandUpliftState) {
    if (mAnimator) mAnimator->SetBool("BoxCollected", isHandUpliftState);
}
