#pragma once

#include "game_core/state/CentralVariables.h"
#include "platform/ComponentBase.h"

class MultiplayerUIController;
class ControlsAdapter;

/// The match manager of the online match scene.
class GameManagerMultiplayer : public Behaviour {
    PL_COMPONENT(GameManagerMultiplayer, Behaviour)
    PL_FIELDS(trapsParent, CnControls, exitColliders, mUIControllerMultiplayer, mControlsAdapter, isLevelComplete,
              isLevelRematch)
    PL_METHODS(DisableControls)

    /// The match manager of the running match scene.
    inline static Ref<GameManagerMultiplayer> Instance;

    Ref<GameObject> trapsParent;
    /// The on-screen joystick and look pad.
    Ref<GameObject> CnControls;
    /// Parent of the exit triggers; off until the gift box is stolen.
    Ref<GameObject> exitColliders;
    /// The match screens.
    Ref<MultiplayerUIController> mUIControllerMultiplayer;
    /// The local player's avatar adapter.
    Ref<ControlsAdapter> mControlsAdapter;
    /// The match has ended on this client.
    bool isLevelComplete = false;
    bool isLevelRematch = false;

    /// Ends the match once on this client with a winner and a final state.
    void MissionComplete(CentralVariables::MP_MODE pWinner, CentralVariables::Mission_State missionState);
    /// Freezes the local player.
    void DisableControls();

    void Awake() override;
};
