/*
 * Throws the paper on a tap and lets OnTriggerEnter settle it at the first face or body contact,
 * after which IsObjectHit blocks further throws and contacts.
 */
#include "teaser/props/PaperAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

PL_REGISTER(PaperAction)

void PaperAction::ApplyObject(const platform::RaycastHit& hit) {
    if (IsObjectHit) return;
    SetSpinning(false);
    PushToward(hit.point, forceToHit);
    PlayThrowSound();
    Invoke("DestroyObject", kOwnEndSeconds);
    // The constant force stays on until a face or body contact turns it off.
    SetFlying(true);
    PlayHitSource();
}

void PaperAction::OnTriggerEnter(platform::Collider& other) {
    if (IsObjectHit || !IsFaceOrBody(other.tag())) return;
    MakeSolid(true);
    SpeakRandom(PoolFor(other.tag()), "paper");
    PlayReaction(other.tag(), kReactionIndex);
    IsObjectHit = true;
    SetFlying(false);
}
