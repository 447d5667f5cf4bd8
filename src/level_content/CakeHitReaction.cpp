/*
 * Hands a cake's contact to the shared stop reaction, once the base handler has run and
 * canImpactTeacher holds.
 */
#include "level_content/CakeHitReaction.h"

#include "level_content/ItemHitSteps.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(CakeHitReaction)

void CakeHitReaction::OnTriggerEnter(platform::Collider& other) {
    ItemHitReaction::OnTriggerEnter(other);
    if (!canImpactTeacher) return;
    item_hit_steps::StopHerAndReact(*this, other, {.face = 7, .body = 9}, 0.2f, "CakeHitReaction");
}
