#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Switches the shared gameplay scene between its single-play and multiplayer object sets.
// Waits for: the match's object set in the gameplay scene (until the online match exists the scene
// holds the single-play set only, and no controller is placed).
class GameModeController : public Behaviour {
    PL_COMPONENT(GameModeController, Behaviour)
    PL_FIELDS(SinglePlayerObjects, MultiplayerObject, SinglePlayerHUD, Env, ObjectsToOffInMultiplayer)

    Ref<GameObject> SinglePlayerObjects, MultiplayerObject, SinglePlayerHUD, Env;
    std::vector<Ref<GameObject>> ObjectsToOffInMultiplayer;

    void Awake() override;
};
