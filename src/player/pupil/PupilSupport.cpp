/*
 * Resolves the hub afresh on each call, so callers never hold an outdated pointer from here.
 */
#include "player/pupil/PupilSupport.h"

#include "game_core/level/GameManager.h"
#include "player/pupil/PlayerController.h"

namespace pupil_support {

GameManager* Hub() { return GameManager::Instance.get(); }
PlayerController* HubPlayer() { return Hub() ? Hub()->playerController.get() : nullptr; }

}  // namespace pupil_support
