/*
 * Turns pointer input into hits on the teacher. A press casts a ray into the scene: a body part
 * reacts at once, through the selected prop or a bare-hand animation, while a slap area only arms
 * a flag. Holding then watches the horizontal axis and turns a strong enough swipe into a slap,
 * and release disarms both areas. The static isItemApplying flag, shared with the scene
 * controller, blocks new presses while a prop or a fall is playing out.
 */
#include "teaser/DragAndTouch.h"

#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/core/Register.h"
#include "platform/ui/EventSystem.h"
#include "teaser/TeaserAnimationController.h"
#include "teaser/TeaserModeAnimations.h"
#include "teaser/TeaserModeHealth.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/TeaserSupport.h"
#include "teaser/props/PropGenericReaction.h"

PL_REGISTER(DragAndTouch)

namespace {
// Seconds between a knockout and the controller's ResetValues call.
constexpr float kDragFallLock = 5.0f;
bool IsTeaserBodyPart(const std::string& tag) {
    return tag == "Body" || tag == "Face" || tag == "LeftLeg" || tag == "RightLeg";
}
}  // namespace

bool DragAndTouch::IsPointerOverUI() {
    using platform::Input;
    // With no touches, as with a plain mouse, the answer is false. It is also false once the touch
    // has left its first phase, so a held or ending touch is not tested against the interface.
    if (Input::touchCount() == 0) return false;
    if (Input::GetTouch(0).phase != platform::TouchPhase::Began) return false;
    return platform::EventSystem::current().IsPointerOverGameObject();
}

void DragAndTouch::Start() { soundObject = world().FindObjectOfType<SoundManager>(); }

void DragAndTouch::FixedUpdate() {
    using platform::Input;
    if (Input::GetMouseButtonDown(0) && !TeaserModeUIController::isItemApplying) OnPress();
    // Swipes are ignored while a prop is selected. On the step of the press the axis still equals
    // its sampled value, so the difference is 0 and no slap can follow yet.
    if (Input::GetMouseButton(0) && !(mUIController && mUIController->IsAnyObjectEnabled)) OnHold();
    if (Input::GetMouseButtonUp(0) && !IsPointerOverUI() && !TutorialShown()) OnRelease();
}

bool DragAndTouch::TutorialShown() const {
    return mUIController && mUIController->Tutorial && mUIController->Tutorial->activeInHierarchy();
}

void DragAndTouch::OnPress() {
    if (IsPointerOverUI()) return;
    touchStartAxisX = platform::Input::GetAxis("Mouse X");
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    // The member is cleared so that a miss does not keep the last press's target;
    // ApplySelectedProp later hands this hit to the prop.
    hit = platform::RaycastHit{};
    if (!platform::Physics::Raycast(camera->ScreenPointToRay(platform::Input::mousePosition()), hit,
                                    platform::Physics::Infinity, platform::Physics::AllLayers))
        return;
    const std::string tag = hit.collider ? hit.collider->tag() : std::string();
    if (IsTeaserBodyPart(tag)) {
        TeaserModeUIController::timeForCheckNoInput = 0;
        if (mUIController && mUIController->IsAnyObjectEnabled) ApplySelectedProp(tag);
        else if (teaserAnimationController) teaserAnimationController->PlayRelatedAnimations(tag, -1);
    } else if (tag == "LeftSlap") {
        checkForLeftSlap = true;
    } else if (tag == "RightSlap") {
        checkForRightSlap = true;
    }
}

void DragAndTouch::ApplySelectedProp(const std::string& tag) {
    // Set before the prop is applied and left on afterwards, so further presses are refused while
    // it plays out.
    TeaserModeUIController::isItemApplying = true;
    GameObject* selected = mUIController ? mUIController->enabledObject.get() : nullptr;
    PropGenericReaction* prop = selected ? selected->GetComponent<PropGenericReaction>() : nullptr;
    if (!prop) {
        // A selection whose copy is gone, or a template without a prop: nothing to apply, and the
        // lock must not stay on.
        platform::Log::Warning("DragAndTouch: the selected prop has no PropGenericReaction to apply");
        TeaserModeUIController::isItemApplying = false;
        return;
    }
    prop->ApplyObject(hit);
    // A leg schedules nothing here: the prop decides itself.
    if (tag == "Face") mUIController->Invoke("RemovePlacedObject", prop->destroyTimeForFaceHit);
    else if (tag == "Body") mUIController->Invoke("RemovePlacedObject", prop->destroyTimeForBodyHit);
}

void DragAndTouch::OnHold() {
    if (IsPointerOverUI() || TutorialShown()) return;
    const float axis = platform::Input::GetAxis("Mouse X");
    // The left area wants a swipe toward the right, the right area one toward the left.
    if (checkForLeftSlap && axis > touchStartAxisX && axis - touchStartAxisX > swipeCheckForSlap) SlapFrom(true);
    if (checkForRightSlap && axis < touchStartAxisX && touchStartAxisX - axis > swipeCheckForSlap) SlapFrom(false);
}

// The matching flag is cleared first, so one press gives at most one slap however long the swipe
// goes on.
void DragAndTouch::SlapFrom(bool left) {
    (left ? checkForLeftSlap : checkForRightSlap) = false;
    TeaserModeUIController::timeForCheckNoInput = 0;
    TeaserModeHealth::health -= TeaserModeHealth::bodyHitDamage;
    TeaserAnimationController* reactions = teaserAnimationController.get();
    // A slap that brings health to exactly 0 already counts as a knockout. Health is refilled at
    // once, and the fall replaces the slap's sound, animation and line.
    if (TeaserModeHealth::health <= 0) {
        TeaserModeHealth::health = TeaserModeHealth::teacherInitialHealth;
        // Keeps FixedUpdate from taking new presses during the fall.
        TeaserModeUIController::isItemApplying = true;
        if (mUIController) mUIController->Invoke("ResetValues", kDragFallLock);
        if (reactions) reactions->PlaySpecificAnimation(TeaserModeAnimations::Fall);
        return;
    }
    // Played before the reactions check, so the slap is heard even without a reaction controller.
    if (SoundManager* sound = soundObject.get()) sound->PlaySingle(Slap, 1.0f);
    if (!reactions) return;
    reactions->PlaySpecificAnimation(left ? TeaserModeAnimations::SlapFromLeft : TeaserModeAnimations::SlapFromRight);
    reactions->PlaySlapDialogue();
}

// FixedUpdate does not test the applying flag for releases, so an armed area is disarmed even
// while a prop is playing out.
void DragAndTouch::OnRelease() {
    checkForLeftSlap = false;
    checkForRightSlap = false;
}
