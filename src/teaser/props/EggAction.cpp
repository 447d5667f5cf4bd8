/*
 * Throws the egg on a tap and settles the outcome on contact. ApplyObject spends the stock, queues
 * the removal and pushes the egg; OnTriggerEnter then breaks it, plays the reaction and starts the
 * delayed line. IsObjectHit is set at that contact, so later contacts are ignored.
 */
#include "teaser/props/EggAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "teaser/TeaserAnimationEvents.h"

PL_REGISTER(EggAction)

void EggAction::ApplyObject(const platform::RaycastHit& hit) {
    if (IsObjectHit || !hit.collider) return;
    const std::string& tag = hit.collider->tag();
    if (!IsFaceOrBody(tag)) {
        // A leg: nothing is spent and the egg stays selected.
        SetInputLock(false);
        return;
    }
    SetFloating(false);
    Spend(kStockIndex);
    Vector3 aim = hit.point;
    if (tag == "Face") {
        aim = hit.collider->transform().position();
        // The removal is timed from the throw, not from the contact, so the flight uses up part of
        // it.
        Invoke("DestroyObject", destroyTimeForFaceHit);
    } else {
        // Without the events component the tapped point itself stays the target.
        if (TeaserAnimationEvents* events = TeacherEvents()) aim = events->GetEggOnBodyPosition(hit.point);
        Invoke("DestroyObject", destroyTimeForBodyHit);
    }
    PlayThrowSound();
    PushToward(aim, forceToHit);
}

void EggAction::OnTriggerEnter(platform::Collider& other) {
    if (IsObjectHit) return;
    // The sound comes before the tag check, so touching something other than face or body is heard
    // too but leaves the egg whole.
    PlayHitSource();
    const std::string& tag = other.tag();
    if (!IsFaceOrBody(tag)) return;
    const bool onFace = tag == "Face";
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetIsTrigger(false);
    if (GameObject* model = FirstChild()) model->SetActive(false);
    if (auto* body = GetComponent<platform::Rigidbody>()) {
        // Broken on her face it stays put; on her body what is left drops.
        if (onFace) body->SetIsKinematic(true);
        else body->SetUseGravity(true);
    }
    StartCoroutine(SpeakAfter(onFace));
    PlayReaction(tag, kReactionIndex);
    IsObjectHit = true;
}

Routine EggAction::SpeakAfter(bool onFace) {
    co_await WaitForSeconds{kLineDelay};
    SpeakRandom(onFace ? propHitOnFaceDialogue : propHitOnBodyDialogue, "egg");
}
