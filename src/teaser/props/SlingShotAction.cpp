/*
 * Turns one accepted tap into a timed shot: ApplyObject stores the aim and starts the sling's
 * animation, ReactThenDropAmmo plays her reaction and removes the ammo, and DisableObject hides
 * the model before the prop is destroyed. ThrowItemFromSling draws the ammo kept in EnableBerry
 * and launches it at pointToThrow.
 */
#include "teaser/props/SlingShotAction.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "teaser/TeaserAnimationEvents.h"
#include "teaser/props/ThrowItemFromSling.h"

PL_REGISTER(SlingShotAction)

void SlingShotAction::Start() {
    PropGenericReaction::Start();
    // PickedItem gives null until a kind is drawn, so the holder's Awake has to come before this.
    if (throwItemFromSlingObj) EnableBerry = throwItemFromSlingObj->PickedItem();
}

void SlingShotAction::ApplyObject(const platform::RaycastHit& hit) {
    if (IsObjectHit || !hit.collider) return;
    const std::string tag = hit.collider->tag();
    if (!IsFaceOrBody(tag)) {
        // A leg: no shot is spent and the sling stays selected.
        SetInputLock(false);
        return;
    }
    SetIdleCounter(kHoldOff);
    Spend(kStockIndex);
    PlayHitSource();
    SetInputLock(true);
    const int ammo = throwItemFromSlingObj ? throwItemFromSlingObj->itemIndex : -1;
    TeaserAnimationEvents* events = TeacherEvents();
    if (tag == "Face") {
        SpeakRandom(propHitOnFaceDialogue, "sling face");
        pointToThrow = events ? events->GetBerryOnFacePosition(hit.point, ammo) : hit.point;
        Invoke("DisableObject", DisableTimeForFace);
    } else {
        SpeakRandom(propHitOnBodyDialogue, "sling body");
        pointToThrow = events ? events->GetBerryOnBodyPosition(hit.point, ammo) : hit.point;
        Invoke("DisableObject", DisableTimeForBody);
    }
    // The aim is stored before this trigger because ThrowItemToTeacher reads pointToThrow during
    // the animation.
    if (slingAnimator) slingAnimator->SetTrigger("Shoot");
    IsObjectHit = true;
    StartCoroutine(ReactThenDropAmmo(tag));
}

Routine SlingShotAction::ReactThenDropAmmo(std::string tag) {
    co_await WaitForSeconds{kReactionDelay};
    PlayReaction(tag, kReactionIndex);
    co_await WaitForSeconds{kAmmoRemovalDelay};
    // The launch detaches the ammo, so hiding the sling model would not remove it. It goes 0.2 +
    // 0.5 = 0.7 s after the shot.
    if (EnableBerry) world().Destroy(EnableBerry.get());
}

void SlingShotAction::DisableObject() {
    if (GameObject* model = FirstChild()) model->SetActive(false);
    Invoke("DestroyObject", destroyTimeForFaceHit);
}
