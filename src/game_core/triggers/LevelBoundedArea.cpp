/*
 * Picks one of four door lists by the stored level at start and marks its doors as closed; outside
 * episode 1 or past level 4 it changes nothing.
 */
#include "game_core/triggers/LevelBoundedArea.h"

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(LevelBoundedArea)

void LevelBoundedArea::Start() {
    if (Constant::currentEpisode != 1) return;
    const std::vector<Ref<GameObject>>* doors = nullptr;
    // With level 3 stored, a replay of level 1 still uses doorsGameObjects3.
    switch (PreferenceManager::getCurrentLevel()) {
        case 1: doors = &doorsGameObjects; break;
        case 2: doors = &doorsGameObjects2; break;
        case 3: doors = &doorsGameObjects3; break;
        case 4: doors = &doorsGameObjects4; break;
        default: return;
    }
    for (const Ref<GameObject>& obj : *doors)
        if (auto* door = obj ? obj->GetComponent<DoorManual>() : nullptr) door->isClosedDoor = true;
}
