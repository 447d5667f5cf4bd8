#include "teaser/props/PaperBallAction.h"

#include "game_core/state/Logger.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

PL_REGISTER(PaperBallAction)

void PaperBallAction::ApplyObject(const platform::RaycastHit& hit) {
    Logger::Log("Child Apply Call");
    SetFlying(true);
    PushToward(hit.point, kThrowForce);
    Invoke("DestroyObject", destroyTimeForBodyHit);
}

void PaperBallAction::OnTriggerEnter(platform::Collider& other) {
    Logger::Log("Triggered");
    if (IsObjectHit || !IsFaceOrBody(other.tag())) return;
    MakeSolid(true);
    PlayReaction(other.tag(), kReactionIndex);
    IsObjectHit = true;
}

// Its own end leaves the lock alone; a ball thrown at a leg, which nothing else removes, still
// frees the tray through the selection it holds.
void PaperBallAction::DestroyObject() { EndProp(false); }
