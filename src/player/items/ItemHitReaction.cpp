/*
 * Arms a thrown item against the teacher: OnEnable finds the item on the same object, and a
 * trigger entry sets canImpactTeacher from its throw state.
 */
#include "player/items/ItemHitReaction.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/ItemCollection.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(ItemHitReaction)

void ItemHitReaction::OnEnable() { myItem = GetComponent<Pranklore_5::ItemCollection>(); }

void ItemHitReaction::OnTriggerEnter(platform::Collider& other) {
    (void)other;
    GameManager* hub = GameManager::Instance.get();
    if (!hub) return;
    const bool asleep = hub->neighbourController && hub->neighbourController->enemyAnimationEvents &&
                        hub->neighbourController->enemyAnimationEvents->isSleeping;
    // Returning here keeps the flag from the previous entry; it is recomputed only while she is
    // awake.
    if (asleep || !myItem) return;
    canImpactTeacher = myItem->IsItemInThrowState() && !IsObjectHit;
}
