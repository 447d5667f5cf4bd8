/*
 * Maps a body-part name and a prop index to one reaction. A prop only sets the animator state,
 * while a bare-hand hit lowers the shared health in TeaserModeHealth and raises the hit counter in
 * DragAndTouch before it chooses between a fall, a high foot reaction and a random one. The fall
 * and the high foot reaction also set the input lock in TeaserModeUIController and schedule its
 * release. Damage and counting must come before the tests that read them.
 */
#include "teaser/TeaserAnimationController.h"

#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "teaser/DragAndTouch.h"
#include "teaser/TeaserDialoguePlayer.h"
#include "teaser/TeaserModeHealth.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/TeaserSupport.h"

PL_REGISTER(TeaserAnimationController)

namespace {
constexpr float kTeaserHitVolume = 0.7f;
constexpr float kTeaserFallLock = 5.0f;
constexpr float kTeaserHighFootLock = 3.0f;
constexpr int kTeaserHighFootTaps = 5;
constexpr int kTeaserContinuousHits = 5;
}  // namespace

void TeaserAnimationController::PlayRelatedAnimations(const std::string& bodyPart, int propIndex) {
    const bool face = bodyPart == "Face";
    const bool body = bodyPart == "Body";
    const bool leftLeg = bodyPart == "LeftLeg";
    const bool rightLeg = bodyPart == "RightLeg";
    // An unknown part name still reaches the animator, as IDLE, but costs no health and counts no
    // hit.
    if (!face && !body && !leftLeg && !rightLeg) {
        SetState(TeaserModeAnimations::IDLE);
        return;
    }
    if (propIndex >= 0) {
        // A prop does no damage and plays its own line; the legs share the body's reactions.
        const std::vector<TeaserModeAnimations>& reactions = face ? propOnFaceAnimations : propOnBodyAnimations;
        // With 17 authored entries, index 16 is the last one accepted; 17 logs an error and leaves
        // the state unchanged.
        if (static_cast<std::size_t>(propIndex) >= reactions.size()) {
            platform::Log::Error("TeaserAnimationController: no " + std::string(face ? "face" : "body") +
                                 " reaction for prop " + std::to_string(propIndex));
            return;
        }
        SetState(reactions[static_cast<std::size_t>(propIndex)]);
        return;
    }
    DragAndTouch* touch = dragAndTouch.get();
    if (face) BareHandHit(TeaserModeHealth::faceHitDamage, faceAnimations, faceHitDialogues,
                          touch ? &touch->PunchOnFace : nullptr);
    else if (body) BareHandHit(TeaserModeHealth::bodyHitDamage, bodyAnimations, bodyHitDialogues,
                               touch ? &touch->PunchOnBelly : nullptr);
    else FootHit(leftLeg);
}

void TeaserAnimationController::BareHandHit(int damage, const std::vector<TeaserModeAnimations>& reactions,
                                            const std::vector<AudioClip>& lines, const AudioClip* sound) {
    // Health of exactly 0 is already a fall. That path returns early, so the last tap is counted
    // but brings neither the hit sound nor the continuous-hit line.
    TeaserModeHealth::health -= damage;
    if (DragAndTouch* touch = dragAndTouch.get()) ++touch->countOfHits;
    if (TeaserModeHealth::health <= 0) {
        FallWith(lines);
        return;
    }
    const TeaserModeAnimations* state = teaser_support::PickRandom(reactions);
    PlayLine(lines);
    PlayHitSound(sound, kTeaserHitVolume);
    // After the tap's own line, so the continuous-hit line cuts in over it.
    ContinuousHitDialogue();
    if (state) SetState(*state);
}

void TeaserAnimationController::FootHit(bool left) {
    TeaserModeHealth::health -= TeaserModeHealth::footHitDamage;
    DragAndTouch* touch = dragAndTouch.get();
    if (touch) ++touch->countOfHits;
    // A reference to the shared counter of the leg that was hit, so the increment and the reset to
    // 0 below are written back to it.
    int& footCount = left ? TeaserModeHealth::leftFootHitCount : TeaserModeHealth::rightFootHitCount;
    ++footCount;
    if (TeaserModeHealth::health <= 0) {
        // The fall takes precedence over the fifth tap.
        FallWith(FootSmallHitDialogues);
        return;
    }
    // Taps 1 to 4 on a leg go on to the small reactions below. The high reaction returns early,
    // without a hit sound or the continuous-hit line.
    if (footCount == kTeaserHighFootTaps) {
        PlayLine(FootHighHitDialogues);
        TeaserModeUIController::isItemApplying = true;
        ScheduleReset(kTeaserHighFootLock);
        footCount = 0;
        SetState(left ? TeaserModeAnimations::LeftFootHighHit : TeaserModeAnimations::RightFootHighHit);
        return;
    }
    const TeaserModeAnimations* state = teaser_support::PickRandom(left ? leftLegAnimations : rightLegAnimations);
    PlayLine(FootSmallHitDialogues);
    PlayHitSound(touch ? &touch->FootHitSound : nullptr, kTeaserHitVolume);
    ContinuousHitDialogue();
    if (state) SetState(*state);
}

void TeaserAnimationController::FallWith(const std::vector<AudioClip>& lines) {
    PlayLine(lines);
    // Evaluating the argument does the work of the fall, refilling health and locking input; the
    // number it returns goes to the int overload of SetState.
    SetState(PlayFallSituation());
}

int TeaserAnimationController::PlayFallSituation() {
    TeaserModeHealth::health = TeaserModeHealth::teacherInitialHealth;
    TeaserModeUIController::isItemApplying = true;
    ScheduleReset(kTeaserFallLock);
    return static_cast<int>(TeaserModeAnimations::Fall);
}

void TeaserAnimationController::ContinuousHitDialogue() {
    DragAndTouch* touch = dragAndTouch.get();
    // Callers raise countOfHits first, so hits 5, 10 and 15 pass. A count of 0 would pass too,
    // which is why the increment may not move after this call.
    if (!touch || touch->countOfHits % kTeaserContinuousHits != 0) return;
    if (TeaserDialoguePlayer* player = TeaserDialoguePlayer::Instance())
        player->PlayDialogue(touch->DialogueOnContinuousHits, false);
}

void TeaserAnimationController::PlaySpecificAnimation(TeaserModeAnimations state) { SetState(state); }

void TeaserAnimationController::PlayFallDialogue() { PlayLine(fallDialogues); }

void TeaserAnimationController::PlayStandUpDialogue() { PlayLine(standUpDialogues); }

void TeaserAnimationController::PlaySlapDialogue() { PlayLine(slapDialogues); }

void TeaserAnimationController::SetState(TeaserModeAnimations state) { SetState(static_cast<int>(state)); }

void TeaserAnimationController::SetState(int state) {
    if (platform::Animator* animator = teacherAnimator.get()) animator->SetInteger("State", state);
}

void TeaserAnimationController::PlayLine(const std::vector<AudioClip>& lines) {
    const AudioClip* line = teaser_support::PickRandom(lines);
    if (!line) return;
    if (TeaserDialoguePlayer* player = TeaserDialoguePlayer::Instance()) player->PlayDialogue(*line, false);
}

// The sound manager is reached through the touch component, so without that component a hit still
// does its damage but stays silent.
void TeaserAnimationController::PlayHitSound(const AudioClip* clip, float volume) {
    DragAndTouch* touch = dragAndTouch.get();
    SoundManager* sound = touch ? touch->soundObject.get() : nullptr;
    if (clip && sound) sound->PlaySingle(*clip, volume);
}

void TeaserAnimationController::ScheduleReset(float delay) {
    // The controller linked to the touch component is preferred, and the scene is searched only
    // when that link is missing. ResetValues is invoked by its name as a string, so renaming it
    // means changing the string here.
    TeaserModeUIController* controller = dragAndTouch ? dragAndTouch->mUIController.get() : nullptr;
    if (!controller) controller = world().FindObjectOfType<TeaserModeUIController>();
    if (controller) controller->Invoke("ResetValues", delay);
    else platform::Log::Error("TeaserAnimationController: no scene controller releases the input lock");
}
