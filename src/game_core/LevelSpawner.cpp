#include "game_core/LevelSpawner.h"

#include "game_core/LevelData.h"
#include "platform/core/Register.h"

PL_REGISTER(LevelSpawner)
PL_REGISTER(PlayerEnterenceTracker)

// Recording comes with level construction.
void PlayerEnterenceTracker::OnTriggerEnter(platform::Collider&) {}
