/*
 * Throws the cake in two stages: ApplyObject aims it, spends one and schedules its removal, then
 * OnTriggerEnter plays the reaction when it lands.
 */
#include "teaser/props/CakeAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "teaser/TeaserAnimationEvents.h"

PL_REGISTER(CakeAction)

namespace {
constexpr float kCakeTurnSeconds = 0.1f;
}

void CakeAction::ApplyObject(const platform::RaycastHit& hit) {
    if (IsObjectHit || !hit.collider) return;
    const std::string& tag = hit.collider->tag();
    // A tap elsewhere releases the lock and spends nothing, so the cake stays in hand.
    if (!IsFaceOrBody(tag)) {
        SetInputLock(false);
        return;
    }
    // Face first toward her.
    if (GameObject* model = FirstChild())
        platform::Tween::RotateTo(model->transform(), {90.0f, 0.0f, 0.0f}, kCakeTurnSeconds);
    SetSpinning(false);
    Spend(kStockIndex);
    Vector3 aim = hit.point;
    if (tag == "Face") {
        // A face hit aims at the collider's centre, wherever the face was tapped; a body hit keeps
        // the tapped point unless the teacher's events supply another.
        aim = hit.collider->transform().position();
        Invoke("DestroyObject", destroyTimeForFaceHit);
    } else {
        if (TeaserAnimationEvents* events = TeacherEvents()) aim = events->GetCakeOnBodyPosition(hit.point);
        Invoke("DestroyObject", destroyTimeForBodyHit);
    }
    PlayThrowSound();
    PushToward(aim, forceToHit);
}

void CakeAction::OnTriggerEnter(platform::Collider& other) {
    if (IsObjectHit) return;
    const std::string& tag = other.tag();
    if (IsFaceOrBody(tag)) {
        StartCoroutine(HideModelAfter());
        MakeSolid(true);
        SpeakRandom(PoolFor(tag), "cake");
        PlayReaction(tag, kReactionIndex);
        // Set on landing, so further contacts with her don't start a second reaction.
        IsObjectHit = true;
    }
    PlayHitSource();
}

Routine CakeAction::HideModelAfter() {
    co_await WaitForSeconds{kHideDelay};
    // Looked up after the wait, so a model that has gone by then is simply skipped.
    if (GameObject* model = FirstChild()) model->SetActive(false);
}
