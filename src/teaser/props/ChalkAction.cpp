#include "teaser/props/ChalkAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

PL_REGISTER(ChalkAction)

void ChalkAction::ApplyObject(const platform::RaycastHit& hit) {
    if (IsObjectHit) return;
    SetFloating(false);
    PlayThrowSound();
    PushToward(hit.point, forceToHit);
    // Its own end comes at the body time whatever was tapped; a face or body tap is also removed by
    // the tray at the matching time.
    Invoke("DestroyObject", destroyTimeForBodyHit);
    SetFlying(true);
}

void ChalkAction::OnTriggerEnter(platform::Collider& other) {
    if (IsObjectHit) return;
    if (IsFaceOrBody(other.tag())) {
        MakeSolid(true);
        SpeakRandom(PoolFor(other.tag()), "chalk");
        PlayReaction(other.tag(), kReactionIndex);
        IsObjectHit = true;
        SetFlying(false);
    }
    PlayHitSource();
}
