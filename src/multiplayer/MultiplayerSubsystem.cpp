#include "multiplayer/MultiplayerSubsystem.h"

#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/InstantiateCube.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/NetworkTestConnector.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "multiplayer/PhotonEventHandler.h"
#include "multiplayer/TextClass.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

void RegisterMultiplayerTypes() {
    platform::RegisterTypes<
        Controller3DExampleMultiplayer,
        ControlsAdapter,
        GameManagerMultiplayer,
        GameModeController,
        InstantiateCube,
        InteractableMultiplayer,
        InteractionWithViewMultiplayer,
        MultiplayerUIController,
        NetworkTestConnector,
        PhotonConnectionManager,
        PhotonEventHandler,
        TextClass>();
}

void ResetMultiplayerState() {
    GameManagerMultiplayer::Instance.Reset();
    PhotonEventHandler::ResetEvents();
    PhotonConnectionManager::instance = nullptr;
    PhotonConnectionManager::RoomNameToJoin.clear();
    PhotonConnectionManager::PlayerName.clear();
    PhotonConnectionManager::DeepLinkingOrNotEvent.RemoveAllListeners();
}
