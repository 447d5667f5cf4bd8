/*
 * A one-shot trigger: the player's entry switches RedirectPoint on, then disables the collider and
 * the object, so the point must not depend on this object staying active.
 */
#include "level_content/triggers/TriggerForTrapReaction.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(TriggerForTrapReaction)

void TriggerForTrapReaction::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (RedirectPoint) RedirectPoint->SetActive(true);
    if (auto* own = GetComponent<platform::Collider>()) own->SetEnabled(false);
    gameObject().SetActive(false);
}
