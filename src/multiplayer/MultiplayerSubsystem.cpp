#include "multiplayer/MultiplayerSubsystem.h"

#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/EscapeCaution.h"
#include "multiplayer/FreeMultiplayerEntryHandler.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/LevelCompleteFailMultiplayer.h"
#include "multiplayer/MultiplayerStartTutorial.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/RematchConfirmationPopup.h"
#include "multiplayer/ReplayConfirmation.h"
#include "multiplayer/ReplayPopUp.h"
#include "multiplayer/RoomEnterCheck.h"
#include "multiplayer/ToggleButton.h"
#include "multiplayer/Trap.h"
#include "multiplayer/TrapSelect.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

void RegisterMultiplayerTypes() {
    platform::RegisterTypes<
        Controller3DExampleMultiplayer,
        ControlsAdapter,
        EscapeCaution,
        FreeMultiplayerEntryHandler,
        GameManagerMultiplayer,
        GameModeController,
        InteractableMultiplayer,
        InteractionWithViewMultiplayer,
        LevelCompleteFailMultiplayer,
        MultiplayerStartTutorial,
        MultiplayerUIController,
        RematchConfirmationPopup,
        ReplayConfirmation,
        ReplayPopUp,
        RoomEnterCheck,
        ToggleButton,
        Multiplayer::Trap,
        TrapSelect>();
}

void ResetMultiplayerState() { GameManagerMultiplayer::Instance.Reset(); }
