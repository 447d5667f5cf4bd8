/*
 * Turns a trigger contact into a caught result: the tag filters the contact, one ray tests the
 * line to it, and the match instance is told.
 */
#include "multiplayer/Neighbor.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

PL_REGISTER(Neighbor)

void Neighbor::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PlayerTrigger)) return;
    const Vector3 from = raycastPoint ? raycastPoint->position() : transform().position();
    const Vector3 toward = other.transform().position() - from;
    // With both points in the same place there is no direction to normalize, so no ray is cast.
    if (platform::SqrMagnitude(toward) == 0) return;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(from, platform::Normalized(toward), hit)) return;
    // Contact alone is not enough: a wall hit before the body ends the check here.
    if (!hit.collider || !hit.collider->CompareTag(Constant::TAG::PLAYER)) return;
    if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get())
        match->MissionComplete(CentralVariables::MP_MODE::Neighbor, CentralVariables::Mission_State::Caught);
}
