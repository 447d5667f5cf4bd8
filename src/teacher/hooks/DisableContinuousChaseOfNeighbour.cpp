#include "teacher/hooks/DisableContinuousChaseOfNeighbour.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(DisableContinuousChaseOfNeighbour)

void DisableContinuousChaseOfNeighbour::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    NeighbourController* teacher = hub ? hub->neighbourController.get() : nullptr;
    if (!teacher) return;
    const bool chasing = teacher->isAlert;
    teacher->StopContinuousChase();
    // A chase called off without a catch is a lost one: she looks round and goes back to her
    // routine, rather than stand where she gave up.
    if (chasing) teacher->OnPlayerEscapeTheRange();
}
