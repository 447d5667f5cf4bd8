/*
 * Runs the tutorial as a chain of steps with no step index: the punches and the slap schedule the
 * next overlay through Invoke, and picking the chalk shows the throw overlay at once. Button
 * handlers drive every step but the slap, which Update reads from raw mouse input. The chalk made
 * in the fourth step is kept in chalkObj for the fifth to throw. Missing sounds, components or
 * chalk cost only their own effect, and the chain still goes on. Invoke finds the delayed steps by
 * their string names, so renaming one means changing those strings and the PL_METHODS list too.
 */
#include "teaser/TeaserModeTutorial.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/effects/FloatingEffect.h"
#include "menus/wheel/FortuneWheel.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "teaser/DragAndTouch.h"
#include "teaser/TeaserAnimationController.h"
#include "teaser/TeaserDialoguePlayer.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/props/PropGenericReaction.h"

PL_REGISTER(TeaserModeTutorial)

namespace {

constexpr float kTutorialHitVolume = 0.7f;

void TutorialSpeakRandom(const std::vector<AudioClip>& pool) {
    if (pool.empty()) {
        platform::Log::Warning("TeaserModeTutorial: an empty line pool");
        return;
    }
    // The pool size is the upper bound, so Range has to exclude it: three lines need an index from
    // 0 to 2.
    const AudioClip& line = pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
    if (TeaserDialoguePlayer* player = TeaserDialoguePlayer::Instance()) player->PlayDialogue(line, false);
}

void TutorialSetState(const Ref<TeaserAnimationController>& controller, TeaserModeAnimations state) {
    if (controller) controller->PlaySpecificAnimation(state);
}

void TutorialPlayHit(const Ref<DragAndTouch>& touch, const AudioClip& clip, float volume) {
    // A missing touch component, sound object or clip just makes the hit silent.
    if (touch && touch->soundObject && !clip.empty()) touch->soundObject->PlaySingle(clip, volume);
}

void TutorialShow(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

TeaserModeUIController* TeaserModeTutorial::Controller() const {
    // Searched for on first need and then kept; the search repeats only while the reference is
    // empty.
    if (!controller_) controller_ = world().FindObjectOfType<TeaserModeUIController>();
    return controller_.get();
}

// The first step has no Enable method to log its start, as the later steps do, so it is logged
// here.
void TeaserModeTutorial::Start() { Constant::LogDesignEvent("TeaserMode:Tutorial:HitOnBelly:Start"); }

// --- steps 1 and 2: the punches ----------------------------------------------------------------

void TeaserModeTutorial::HitOnBelly() {
    TeaserModeUIController::timeForCheckNoInput = 0;
    TutorialSetState(teaserAnimationController, TeaserModeAnimations::PunchOnBelly);
    if (teaserAnimationController) TutorialSpeakRandom(teaserAnimationController->bodyHitDialogues);
    // The clip is read through dragTouch while the arguments are evaluated, before the helper's
    // own test, so the reference must be tested here as well.
    if (dragTouch) TutorialPlayHit(dragTouch, dragTouch->PunchOnBelly, kTutorialHitVolume);
    Constant::LogDesignEvent("TeaserMode:Tutorial:HitOnBelly:Complete");
    // The pause counts from the press, not from the end of the reaction or the voice line.
    Invoke("EnableHitOnFaceTutorial", DelayToStartHitOnFace);
}

void TeaserModeTutorial::EnableHitOnFaceTutorial() {
    Constant::LogDesignEvent("TeaserMode:Tutorial:HitOnFace:Start");
    TutorialShow(HitOnFaceTutorial, true);
}

void TeaserModeTutorial::HitOnFace() {
    TeaserModeUIController::timeForCheckNoInput = 0;
    TutorialSetState(teaserAnimationController, TeaserModeAnimations::PunchOnFace);
    if (teaserAnimationController) TutorialSpeakRandom(teaserAnimationController->faceHitDialogues);
    if (dragTouch) TutorialPlayHit(dragTouch, dragTouch->PunchOnFace, kTutorialHitVolume);
    Constant::LogDesignEvent("TeaserMode:Tutorial:HitOnFace:Complete");
    Invoke("EnableSlapOnFaceTutorial", DelayToStartSlapOnFace);
}

// --- step 3: the slap --------------------------------------------------------------------------

void TeaserModeTutorial::EnableSlapOnFaceTutorial() {
    Constant::LogDesignEvent("TeaserMode:Tutorial:SlapOnFace:Start");
    TutorialShow(SlapOnFaceTutorial, true);
}

void TeaserModeTutorial::Update() {
    // While the overlay is unset or hidden, even through a hidden parent, presses arm nothing and
    // swipes are not judged.
    if (!SlapOnFaceTutorial || !SlapOnFaceTutorial->activeInHierarchy()) return;
    if (platform::Input::GetMouseButtonDown(0)) {
        // Sampled wherever the press lands, but only a ray hit on a tagged slap area arms a slap.
        touchStartAxisX = platform::Input::GetAxis("Mouse X");
        platform::Camera* camera = platform::Camera::main();
        platform::RaycastHit hit;
        if (camera && platform::Physics::Raycast(camera->ScreenPointToRay(platform::Input::mousePosition()), hit) &&
            hit.collider) {
            if (hit.collider->CompareTag(Constant::TAG::LEFTSLAP)) {
                Logger::Log("CheckForLeftSlap");
                checkForTutorialLeftSlap = true;
            } else if (hit.collider->CompareTag(Constant::TAG::RIGHTSLAP)) {
                Logger::Log("CheckForRightSlap");
                checkForTutorialRightSlap = true;
            }
        }
    }
    if (!platform::Input::GetMouseButton(0)) return;
    const float axis = platform::Input::GetAxis("Mouse X");
    // A press on the left area wants a swipe to the right, and the right area one to the left.
    if (checkForTutorialLeftSlap && axis > touchStartAxisX && axis - touchStartAxisX > swipeCheckForSlap) {
        checkForTutorialLeftSlap = false;
        Slap(true);
    } else if (checkForTutorialRightSlap && axis < touchStartAxisX && touchStartAxisX - axis > swipeCheckForSlap) {
        checkForTutorialRightSlap = false;
        Slap(false);
    }
}

void TeaserModeTutorial::Slap(bool fromLeft) {
    TeaserModeUIController::timeForCheckNoInput = 0;
    if (dragTouch) TutorialPlayHit(dragTouch, dragTouch->Slap, 1.0f);
    TutorialSetState(teaserAnimationController,
                     fromLeft ? TeaserModeAnimations::SlapFromLeft : TeaserModeAnimations::SlapFromRight);
    if (teaserAnimationController) TutorialSpeakRandom(teaserAnimationController->slapDialogues);
    Invoke("EnableHitOnChalkTutorial", DelayToStartHitOnChalk);
    Constant::LogDesignEvent("TeaserMode:Tutorial:SlapOnFace:Complete");
    // Hiding the overlay ends the polling in Update, so a swipe still under way cannot slap again
    // and schedule the chalk step twice.
    TutorialShow(SlapOnFaceTutorial, false);
}

// --- steps 4 and 5: the chalk ------------------------------------------------------------------

void TeaserModeTutorial::EnableHitOnChalkTutorial() {
    Constant::LogDesignEvent("TeaserMode:Tutorial:SelectChalk:Start");
    TutorialShow(HitOnChalkTutorial, true);
}

void TeaserModeTutorial::HitOnChalkButton() {
    TeaserModeUIController::timeForCheckNoInput = 0;
    TeaserModeUIController* controller = Controller();
    // Without a controller, a list entry or a position, only the chalk is skipped; the events and
    // the next overlay below still follow.
    if (!controller || controller->ObjectsToTease.empty() || !controller->PositionOfObjectToEnable) {
        platform::Log::Warning("TeaserModeTutorial: no scene controller with a chalk to hand out");
    } else {
        // The chalk is whatever stands first in ObjectsToTease, and its sound is the first of
        // objectSelectSounds, so the order of both lists matters.
        const TemplateRef& chalk = controller->ObjectsToTease.front();
        const platform::Template* t = world().content().LoadTemplate(chalk.path);
        const Vector3 at = controller->PositionOfObjectToEnable->position();
        // A template that fails to load leaves chalkObj empty, which the throw step tests for.
        chalkObj = t ? world().Instantiate(*t, nullptr, &at, nullptr) : nullptr;
        if (!controller->objectSelectSounds.empty() && controller->soundManager)
            controller->soundManager->PlaySingle(controller->objectSelectSounds.front(), 1.0f);
    }
    Constant::LogDesignEvent("TeaserMode:Tutorial:SelectChalk:Complete");
    Constant::LogDesignEvent("TeaserMode:Tutorial:HitChalkOnFace:Start");
    TutorialShow(HitChalkOnFace, true);
}

void TeaserModeTutorial::HitChalkOnFaceButton() {
    TeaserModeUIController::timeForCheckNoInput = 0;
    // With no chalk the throw is left out, but the closing event, the wheel check and the time-out
    // still run.
    if (chalkObj) {
        if (auto* floating = chalkObj->GetComponent<FloatingEffect>()) floating->SetEnabled(false);
        if (auto* prop = chalkObj->GetComponent<PropGenericReaction>())
            if (prop->soundManager && !prop->throwItemClip.empty()) prop->soundManager->PlaySingle(prop->throwItemClip, 1.0f);
        GameObject* face = world().FindWithTag(Constant::TAG::FACE);
        // The direction is not normalised, so the push grows with distance: a face 2 units away
        // gives a force of 2 * 300 = 600, one at 1 unit gives 300.
        if (auto* body = chalkObj->GetComponent<platform::Rigidbody>(); body && face)
            body->AddForce((face->transform().position() - chalkObj->transform().position()) * kChalkForce);
        if (auto* force = chalkObj->GetComponent<platform::ConstantForce>()) force->SetEnabled(true);
        // Removal goes by time alone, whether or not the chalk reaches her face.
        Invoke("DestroyObject", kChalkLifetime);
    }
    Constant::LogDesignEvent("TeaserMode:Tutorial:HitChalkOnFace:Complete");
    if (auto* wheel = world().FindObjectOfType<FortuneWheel>(true)) wheel->CheckFortuneWheelInTeaserMode();
    // Stays true only if all three episodes are at level 2 or below: levels 2, 1, 2 count as new,
    // while 2, 3, 1 do not. After the first failure, && skips the remaining reads.
    bool newPlayer = true;
    for (int episode = 1; episode <= 3; ++episode)
        newPlayer = newPlayer && PreferenceManager::getLevelLockingIndexEP(episode) <= kNewPlayerLastLevel;
    if (newPlayer)
        if (TeaserModeUIController* controller = Controller()) controller->StartTimeOutRoutine();
}

void TeaserModeTutorial::DestroyObject() {
    // Tested again because the chalk may have been destroyed during the delay.
    if (chalkObj) world().Destroy(chalkObj.get());
}
