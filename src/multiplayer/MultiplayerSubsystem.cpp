#include "multiplayer/MultiplayerSubsystem.h"

#include "multiplayer/CinematicLevelEnd.h"
#include "multiplayer/ConnectingPopupTextHandling.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/GameModePopup.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/ObjectivePopUp.h"
#include "multiplayer/PauseScreenMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

void RegisterMultiplayerTypes() {
    platform::RegisterTypes<
        CinematicLevelEnd,
        ConnectingPopupTextHandling,
        Controller3DExampleMultiplayer,
        ControlsAdapter,
        GameManagerMultiplayer,
        GameModeController,
        GameModePopup,
        InteractableMultiplayer,
        InteractionWithViewMultiplayer,
        MultiplayerUIController,
        ObjectivePopUp,
        PauseScreenMultiplayer>();
}

void ResetMultiplayerState() { GameManagerMultiplayer::Instance.Reset(); }
