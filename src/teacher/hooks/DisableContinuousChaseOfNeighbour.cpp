#include "teacher/hooks/DisableContinuousChaseOfNeighbour.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(DisableContinuousChaseOfNeighbour)

void DisableContinuousChaseOfNeighbour::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->neighbourController) hub->neighbourController->StopContinuousChase();
}
