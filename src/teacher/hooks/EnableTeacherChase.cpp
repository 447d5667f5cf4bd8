/*
 * Starts a forced chase through the level hub: the alert component's search is stopped first, then
 * the teacher is alerted to the player. Either half is skipped when its reference is missing.
 */
#include "teacher/hooks/EnableTeacherChase.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/senses/AlertComponent.h"

PL_REGISTER(EnableTeacherChase)

void EnableTeacherChase::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub) return;
    if (hub->alertComponent) hub->alertComponent->StopLookingForTarget();
    if (hub->neighbourController) hub->neighbourController->Alert(hub->player.get(), true);
}
