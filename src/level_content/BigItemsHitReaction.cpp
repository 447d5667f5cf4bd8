#include "level_content/BigItemsHitReaction.h"

#include "level_content/ItemHitSteps.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(BigItemsHitReaction)

void BigItemsHitReaction::OnTriggerEnter(platform::Collider& other) {
    ItemHitReaction::OnTriggerEnter(other);
    if (!canImpactTeacher) return;
    // A big item leaves her facing as it was.
    item_hit_steps::StopHerAndReact(*this, other, {.face = 8, .body = 7}, 0, "BigItemsHitReaction");
}
