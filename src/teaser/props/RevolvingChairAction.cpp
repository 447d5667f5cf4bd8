/*
 * Plays a prank that starts as soon as the prop is enabled, not on a tap. Doze times her reaction
 * and sleep, then opens the swipe window by raising checkForSwipeInput. FixedUpdate polls for the
 * swipe only while that flag is up, and a swipe hands control from Doze to Spin. Either routine
 * ends in StandUp, which queues DestroyObject, so only one of them may run to its end.
 */
#include "teaser/props/RevolvingChairAction.h"

#include "game_core/state/Logger.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "teaser/TeaserAnimationEvents.h"
#include "teaser/TeaserDialoguePlayer.h"

PL_REGISTER(RevolvingChairAction)

namespace {
// Seven steps of 0.3 down from 3.1 land a hair off 1 in floats.
constexpr float kChairSpeedSlack = 1e-4f;
}

void RevolvingChairAction::OnEnable() {
    BeginPrank(kHoldOff, kStockIndex);
    teaserAnimationEvents = world().FindObjectOfType<TeaserAnimationEvents>();
    if (teaserAnimationEvents && teaserAnimationEvents->chair) teaserAnimationEvents->chair->SetActive(true);
    PlayHitSource();
    if (propHitOnBodyDialogue.empty()) platform::Log::Warning("RevolvingChairAction: no body line");
    else Speak(propHitOnBodyDialogue.front(), "body line");
    IsObjectHit = true;
    doze_ = StartCoroutine(Doze());
}

void RevolvingChairAction::LoopLine(const AudioClip& line) {
    if (line.empty()) return;
    if (TeaserDialoguePlayer* player = TeaserDialoguePlayer::Instance()) player->PlayDialogue(line, true);
}

void RevolvingChairAction::SetTrigger(const char* trigger) {
    if (teaserAnimationEvents && teaserAnimationEvents->teacherAnimator)
        teaserAnimationEvents->teacherAnimator->SetTrigger(trigger);
}

void RevolvingChairAction::StandUp(float endAfter) {
    Speak(sitToStandOnRotatingChair, "sitToStandOnRotatingChair");
    SetTrigger("Stand");
    Invoke("DestroyObject", endAfter);
}

Routine RevolvingChairAction::Doze() {
    co_await WaitForSeconds{kReactionDelay};
    PlayReaction("Body", kReactionIndex);
    co_await WaitForSeconds{kDozeDelay};
    LoopLine(sleepOnRevolvingChair);
    checkForSwipeInput = true;
    // The flag is stored even when no hint object is set, so the hint gets a single chance. The
    // swipe window is already open by now, with or without it.
    if (PreferenceManager::GetFunctionStatus(kHintFlag) != 1) {
        if (chairSpinTutorial) chairSpinTutorial->SetActive(true);
        PreferenceManager::SetFunctionPerformed(kHintFlag, 1);
    }
    co_await WaitForSeconds{kSwipeWindow};
    // A swipe stops this routine, so reaching here means none came.
    checkForSwipeInput = false;
    StandUp(kStandToEnd);
}

void RevolvingChairAction::FixedUpdate() {
    if (!checkForSwipeInput || !platform::Input::GetMouseButton(0)) return;
    const float swipe = platform::Input::GetAxis("Mouse X");
    // With the reference at 0, a reading of 2.5 turns her right and -2.5 left, while exactly 2
    // does neither and the wait goes on.
    if (swipe - touchStartAxisX > kSwipeThreshold) SetTrigger("RotateRight");
    else if (swipe - touchStartAxisX < -kSwipeThreshold) SetTrigger("RotateLeft");
    else return;
    checkForSwipeInput = false;
    // Left running, Doze would still reach its own StandUp when the window ends and queue a second
    // DestroyObject.
    StopCoroutine(doze_);
    StartCoroutine(Spin());
    if (hitSource) hitSource->clip = ScreamSound;
}

Routine RevolvingChairAction::Spin() {
    LoopLine(screamOnRotatingChair);
    if (chairSpinTutorial && chairSpinTutorial->activeSelf()) chairSpinTutorial->SetActive(false);
    Ref<platform::Animator> animator = teaserAnimationEvents ? teaserAnimationEvents->teacherAnimator : nullptr;
    float speed = animator ? animator->speed : 1.0f;
    // From speed 1 the climb goes 1.3, 1.6 and on to 3.1, the first value not below 3, in seven
    // ticks or about 0.7 s.
    do {
        co_await WaitForSeconds{kSpinTick};
        speed += kSpinStep;
        Logger::Log("Speed Is Rising");
        if (animator) animator->speed = speed;
    } while (speed < kTopSpeed);
    do {
        co_await WaitForSeconds{kSpinTick};
        speed -= kSpinStep;
        Logger::Log("Speed Is Low");
        if (animator) animator->speed = speed;
    } while (speed > 1.0f + kChairSpeedSlack);
    // Drops the float remainder of the descent, so her later animations run at exactly 1.
    if (animator) animator->speed = 1.0f;
    SetTrigger("Dizzy");
    LoopLine(headSpinningAfterChairSpin);
    co_await WaitForSeconds{kDizzySeconds};
    StandUp(destroyTimeForBodyHit);
}
