/*
 * Turns a player's stay in the trigger volume into an alert for the teacher. Entry records whom to
 * look for and starts a polling loop; the loop asks canSeePlayer for a ray test at each interval
 * and, on a clear ray, alerts the component that fits the game mode. The found flag outlives exit
 * and re-entry, so after an alert the sight stays quiet until the flag is cleared, which ResetMe
 * does. Leaving the volume only clears state, and the loop ends itself at its next pass.
 */
#include "teacher/senses/LineOfSight.h"

#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/ControlsAdapter.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/pupil/PlayerController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/BotAlertComponent.h"

PL_REGISTER(LineOfSight)

namespace {
bool SightInMatch() { return CentralVariables::GAME_TYPE == CentralVariables::gType::multi; }

/// One ray from `origin` to `aim` against `mask`; true when its first hit is tagged `tag`.
bool FirstHitIsTagged(const Vector3& origin, const Vector3& aim, int mask, platform::QueryTriggers triggers,
                      std::string_view tag, platform::RaycastHit& hit) {
    // Cleared first because the caller passes its own member: a miss must not leave the previous
    // test's object in it.
    hit = {};
    if (!platform::Physics::Raycast(origin, aim - origin, hit, LineOfSight::kSightReach, mask, triggers)) return false;
    // Only the nearest hit counts, so a wall on the mask in front of the player fails the tag test
    // and hides them.
    return hit.gameObject && hit.gameObject->CompareTag(tag);
}
}  // namespace

void LineOfSight::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    // The tutorial level returns before any state is touched, so no loop ever starts from this
    // entry.
    if (CentralVariables::SinglePlay() && Constant::CurrLevel == 1)
        if (const LevelData* level = level_hub::CurrentLevel(); level && level->IsTutorialLevel) return;
    if (isPlayerInLineOfSight) return;
    if (CentralVariables::SinglePlay()) {
        playerController = other.GetComponent<PlayerController>();
    } else if (CentralVariables::isLocalMultiplayer) {
        Intrudor = world().FindWithTag(Constant::TAG::PLAYER);
        // The switch is static, so a player's entry in the local match turns sight back on for
        // every instance.
        deactive = false;
    }
    target = &other.gameObject();
    isPlayerInLineOfSight = true;
    // A loop still waiting out its interval from an earlier stay would test twice as often.
    if (loop_) StopCoroutine(loop_);
    loop_ = StartCoroutine(LocateTarget());
}

// The running loop is not stopped here; it sees the cleared flag when its current wait ends. The
// found flag is kept, so stepping out and back in does not cause a second alert.
void LineOfSight::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    isPlayerInLineOfSight = false;
    target.Reset();
}

Routine LineOfSight::LocateTarget() {
    co_await EndOfFrame{};
    for (;;) {
        // Ends the loop for good: clearing the global switch later does not revive it, a new entry
        // does.
        if (deactive || !isPlayerInLineOfSight) co_return;
        // The cheap tests come first, so no ray is cast once she has found the player or while she
        // is stunned. The loop keeps running after an alert, so clearing the found flag alone is
        // enough for another alert during the same stay.
        if (!foundPlayer && !IsStunned() && canSeePlayer(target.get())) {
            // Latched before the alert goes out, so a reset made from inside that call would not
            // be overwritten.
            foundPlayer = true;
            if (CentralVariables::SinglePlay()) {
                if (alertComponent) alertComponent->Alert(target.get());
            } else if (CentralVariables::isLocalMultiplayer) {
                if (botAlertComponent) botAlertComponent->Alert(target.get());
            }
        }
        co_await WaitForSeconds{interval};
    }
}

bool LineOfSight::IsStunned() const {
    // The single-play component wins when both are set; with neither, she never counts as stunned.
    const AlertComponent* alert = alertComponent ? static_cast<const AlertComponent*>(alertComponent.get())
                                                 : static_cast<const AlertComponent*>(botAlertComponent.get());
    return alert && alert->NController && alert->NController->stunned;
}

// The argument is only checked for presence. The ray aims at the point held by the adapter in a
// match, or by the player controller in single play, and a missing link reads as not seen.
bool LineOfSight::canSeePlayer(GameObject* seen) {
    if (!pointForRaycast) return false;
    const Vector3 origin = pointForRaycast->transform().position();
    if (SightInMatch()) {
        if (!CentralVariables::isLocalMultiplayer || !Intrudor || !seen) return false;
        auto* adapter = Intrudor->GetComponent<ControlsAdapter>();
        if (!adapter || !adapter->intrudorPointForRaycasrFromEnemy) return false;
        // The thief's body is marked by a trigger, so this ray meets triggers.
        return FirstHitIsTagged(origin, adapter->intrudorPointForRaycasrFromEnemy->position(),
                                layerContainingObjects.value, platform::QueryTriggers::Hit,
                                Constant::TAG::PlayerTrigger, hit);
    }
    if (!playerController || !seen || !playerController->playerPointForRaycasrFromEnemy) return false;
    // Trigger volumes hide nothing: the ray passes through them to the next solid.
    return FirstHitIsTagged(origin, playerController->playerPointForRaycasrFromEnemy->position(),
                            layerContainingObjects.value, platform::QueryTriggers::Ignore, Constant::TAG::PLAYER, hit);
}

Routine LineOfSight::ResetMe(float waitTime) {
    // The routine may run on another component, so this one can be destroyed during the wait; the
    // reference detects that.
    Ref<LineOfSight> self(this);
    isPlayerInLineOfSight = false;
    foundPlayer = false;
    co_await WaitForSeconds{waitTime};
    if (!self) co_return;
    std::vector<Ref<platform::Collider>> colliders;
    for (platform::Collider* c : self->GetComponentsInChildren<platform::Collider>(true)) colliders.emplace_back(c);
    for (const auto& c : colliders)
        if (c) c->SetEnabled(false);
    // The volume is back waitTime plus one second after the call: a wait of 3 gives 4 seconds.
    // Colliders destroyed meanwhile are skipped.
    co_await WaitForSeconds{1.0f};
    // A player still inside then enters the volume anew.
    for (const auto& c : colliders)
        if (c) c->SetEnabled(true);
}

void LineOfSight::ResetMeMethod(float waitTime) { StartCoroutine(ResetMe(waitTime)); }
