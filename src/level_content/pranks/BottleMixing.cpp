/*
 * Handles a press on the bottles: the animator and the drop script, both looked up on linked
 * objects, are switched on at once, while hiding the left bottle waits for a delayed call. Unset
 * links are skipped.
 */
#include "level_content/pranks/BottleMixing.h"

#include "game_core/level/GameManager.h"
#include "level_content/pranks/PrankPropSupport.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "player/items/DropScript.h"

PL_REGISTER(BottleMixing)

void BottleMixing::OnInteraction() {
    if (auto* animator = anim ? anim->GetComponent<platform::Animator>() : nullptr) animator->SetEnabled(true);
    if (auto* drop = bottle ? bottle->GetComponent<DropScript>() : nullptr) drop->SetEnabled(true);
    mixed = true;
    if (enemyEnabledCollider) enemyEnabledCollider->SetActive(true);
    prank_props::UpdateLevelHint(gameManager.get());
    // DisableBottle is found by this name, so both must change together.
    Invoke("DisableBottle", 3);
}

void BottleMixing::DisableBottle() {
    if (leftBottle) leftBottle->SetActive(false);
}
