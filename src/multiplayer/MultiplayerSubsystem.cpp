#include "multiplayer/MultiplayerSubsystem.h"

#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

void RegisterMultiplayerTypes() {
    platform::RegisterTypes<
        Controller3DExampleMultiplayer,
        ControlsAdapter,
        GameManagerMultiplayer,
        GameModeController,
        InteractableMultiplayer,
        InteractionWithViewMultiplayer,
        MultiplayerUIController>();
}

void ResetMultiplayerState() { GameManagerMultiplayer::Instance.Reset(); }
