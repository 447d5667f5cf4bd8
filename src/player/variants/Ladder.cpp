/*
 * Keeps a ladder from being picked up while the player is on it. Contact with the player starts
 * CheckRoutine, which compares heights and clears isInteractable; the end of contact stops the
 * routine and sets the flag again. Picking up and dropping separately turn the collider off and
 * on.
 */
#include "player/variants/Ladder.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/items/InteractionWithView.h"
#include "player/variants/VariantSupport.h"

namespace Pranklore_5 {

PL_REGISTER(Ladder)

void Ladder::ToggleOwnCollider(bool b) {
    platform::Collider* own = objectCollider ? objectCollider.get() : GetComponent<platform::Collider>();
    if (own) own->SetEnabled(b);
}

void Ladder::OnInteraction() {
    FixedPointItem::OnInteraction();
    ToggleOwnCollider(false);
}

void Ladder::DropItem(bool isOnlyExcluding) {
    FixedPointItem::DropItem(isOnlyExcluding);
    ToggleOwnCollider(true);
}

void Ladder::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(Constant::TAG::PLAYER)) return;
    player = &collision.gameObject->transform();
    // Stopping the old check first keeps a repeated contact from leaving two running at once.
    if (check_) StopCoroutine(check_);
    check_ = StartCoroutine(CheckRoutine());
}

void Ladder::OnCollisionExit(const platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(Constant::TAG::PLAYER)) return;
    // Only the climb check: a pending body switch of a release or placement must still run.
    if (check_) StopCoroutine(check_);
    check_ = {};
    isInteractable = true;
}

Routine Ladder::CheckRoutine() {
    while (isInteractable) {
        if (player) {
            const float h = player->position().y - transform().position().y;
            // With the ladder at 1.0, the player at 1.5 and the threshold at 0.2, h is 0.5 and the
            // flag goes off; the loop then ends after its wait, and OnCollisionExit turns the flag
            // on again.
            const bool shouldBeInteractable = h < climbThresholdForDisabling;
            if (shouldBeInteractable != isInteractable) {
                // The scanner may hold another item, which has to stay selected.
                if (!shouldBeInteractable)
                    if (InteractionWithView* scanner = variant_support::Scanner();
                        scanner && scanner->interactableItem.get() == this)
                        scanner->NullifyPickable();
                isInteractable = shouldBeInteractable;
            }
        }
        co_await WaitForSeconds{0.05f};
    }
}

}  // namespace Pranklore_5
