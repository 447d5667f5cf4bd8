#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Switches a gameplay scene between its single-play and multiplayer object sets (the match's
/// scene shows its match set and hides the HUD's single-play parts).
class GameModeController : public Behaviour {
    PL_COMPONENT(GameModeController, Behaviour)
    PL_FIELDS(SinglePlayerObjects, MultiplayerObject, SinglePlayerHUD, Env, ObjectsToOffInMultiplayer)

    Ref<GameObject> SinglePlayerObjects, MultiplayerObject, SinglePlayerHUD, Env;
    std::vector<Ref<GameObject>> ObjectsToOffInMultiplayer;

    void Awake() override;
};
