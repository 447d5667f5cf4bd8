/*
 * Turns contact with a noticeable item into the teacher's reaction. Entering its trigger stores
 * the item in itemToObserve, which the later steps read, and one chance draw picks between
 * encounter and dodge. On an encounter a trap acts at once, a sounding item starts her walk after
 * a short delay, and a plain item does so only when a repeated ray check sees it. The walk, the
 * encounter and the dodge themselves are carried out by wayPointMovement.
 */
#include "teacher/senses/EnemyObservence.h"

#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/EnemyAI.h"
#include "teacher/senses/EnemyObserveableItem.h"
#include "teacher/senses/EnemyObserveableItemBySound.h"
#include "teacher/senses/LineOfSight.h"

PL_REGISTER(EnemyObservence)

using Pranklore_5::EnemyObserveableItem;
using Pranklore_5::EnemyObserveableItemBySound;
using Pranklore_5::Trap;

namespace {
/// How far her eyes reach toward a noticed item.
constexpr float kItemSightDistance = 30.0f;
}  // namespace

void EnemyObservence::Start() {
    if (neighbourController) enemyAI = neighbourController->enemyAI;
}

void EnemyObservence::OnTriggerEnter(platform::Collider& other) {
    auto* item = other.GetComponent<EnemyObserveableItem>();
    if (!item) return;
    // While she chases the pupil only a trap in her way counts.
    if (neighbourController && neighbourController->isAlert && !item->GetComponent<Trap>()) return;
    // Her catch holds her in its pose until the revive screen's escape: a trap that comes up
    // beside her then (one he stepped into, armed again) neither springs on her nor is
    // stepped round, so the catch scene stays hers.
    if (neighbourController && neighbourController->wayPointMovement &&
        neighbourController->wayPointMovement->routineSteps().IsHeldBy(Takeover::Catch))
        return;
    itemToObserve = item;
    if (item->itemType == ItemType::NONE) return;
    isItemInVisibleRange = true;
    DecideWhatToDo();
}

void EnemyObservence::OnTriggerExit(platform::Collider& other) {
    // A running visibility check ends at its next step.
    if (other.GetComponent<EnemyObserveableItem>()) isItemInVisibleRange = false;
}

void EnemyObservence::DecideWhatToDo() {
    EnemyObserveableItem* item = itemToObserve.get();
    if (!item) return;
    // Drawn once per decision, whatever the kind of item: a chance of 75 beats the draws 0 to 74,
    // so she falls for it 75 times in 100. Without enemyAI she dodges.
    const bool fallsForIt = enemyAI && enemyAI->ShouldEncounterWithObservedItem(item->itemName);
    auto* sound = item->GetComponent<EnemyObserveableItemBySound>();
    if (item->GetComponent<Trap>()) {
        if (!fallsForIt) {
            DodgeTrapItem();
            return;
        }
        // A trap also counts during a chase, so the chase is told to stop before the encounter
        // begins.
        if (neighbourController) neighbourController->StopContinuousChase();
        EncounterToTrapItem();
        if (neighbourController && neighbourController->alert && neighbourController->alert->lineOfSight)
            StartCoroutine(neighbourController->alert->lineOfSight->ResetMe(3));
    } else if (sound) {
        if (!fallsForIt) {
            DodgeItemWithSoundRange();
            return;
        }
        // Comes before the half-second delay, so that the item's pending switch-off cannot fire
        // before she sets out.
        sound->LowerColliderRadius();
        Invoke("StartNavToEncounterItemWithSoundRange", 0.5f);
    } else if (fallsForIt) {
        StartCoroutine(CheckItemVisibility());
    } else {
        DodgeVisibleItem();
    }
}

Routine EnemyObservence::CheckItemVisibility() {
    // An item can be in range yet hidden behind a wall, so the ray is tried again about every 0.1
    // s until it hits or the item leaves the range.
    co_await WaitForSeconds{0.1f};
    while (isItemInVisibleRange && !isItemVisible) {
        if (CanSeeItemDirectly()) {
            isItemVisible = true;
            StartNavToEncounterVisibleItem();
            co_return;
        }
        co_await WaitForSeconds{0.1f};
    }
}

bool EnemyObservence::CanSeeItemDirectly() {
    GameObject* item = GetObservingItem();
    if (!item || !pointForRaycast) return false;
    const Vector3 origin = pointForRaycast->transform().position();
    const Vector3 direction = item->transform().position() - origin;
    // Only colliders on these two layers can stop the ray; whatever lies on other layers does not
    // hide the item.
    const int layers = LayerMask::GetMask({"EnvColliders", "Items"});
    hit = {};
    if (!platform::Physics::Raycast(origin, direction, hit, kItemSightDistance, layers)) return false;
    // By name, as the item may stand for a copy of itself.
    return hit.collider && hit.collider->gameObject().name() == item->name();
}

GameObject* EnemyObservence::GetObservingItem() const {
    return itemToObserve ? &itemToObserve->gameObject() : nullptr;
}

void EnemyObservence::EncounterToTrapItem() {
    if (neighbourController && neighbourController->wayPointMovement)
        neighbourController->wayPointMovement->ActionsOnEncounterItem(itemToObserve.get(), this);
}

void EnemyObservence::Dodge() {
    if (neighbourController && neighbourController->wayPointMovement)
        neighbourController->wayPointMovement->ActionsOnDodgeItem(itemToObserve.get());
}

// The three dodges share one path; what she does differs only through the stored item handed on.
void EnemyObservence::DodgeTrapItem() { Dodge(); }
void EnemyObservence::DodgeItemWithSoundRange() { Dodge(); }
void EnemyObservence::DodgeVisibleItem() { Dodge(); }

void EnemyObservence::StartNavToItem() {
    // Stored before the walk starts, because the movement is handed this object and no position.
    // If the item is gone, the earlier point stays.
    if (GameObject* item = GetObservingItem()) nearestNavPointOfItem = item->transform().position();
    if (neighbourController && neighbourController->wayPointMovement)
        neighbourController->wayPointMovement->StartDistractionToObserveableItem(this);
}

void EnemyObservence::StartNavToEncounterVisibleItem() { StartNavToItem(); }
void EnemyObservence::StartNavToEncounterItemWithSoundRange() { StartNavToItem(); }

// Each call takes a quarter off the kind's chance: 100 becomes 75, then 56.25, so a repeated trick
// works less often.
void EnemyObservence::ActionOnReachedItemToObserve(ItemName itemName) {
    if (enemyAI) enemyAI->SetProbabilityForObservedItems(itemName);
}

void EnemyObservence::SetMyCollider(bool on) {
    for (platform::Collider* collider : gameObject().GetComponents<platform::Collider>()) collider->SetEnabled(on);
}

void EnemyObservence::EnableMyCollider() { SetMyCollider(true); }
void EnemyObservence::DisableMyCollider() { SetMyCollider(false); }

Routine EnemyObservence::PlayDialogue(float wait, AudioClip dialogueClip) {
    co_await WaitForSeconds{wait};
    // Tested after the wait, as the reference may have gone in the meantime.
    if (lipSyncReference) lipSyncReference->Play(dialogueClip);
}
