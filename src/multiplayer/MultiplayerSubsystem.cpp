#include "multiplayer/MultiplayerSubsystem.h"

#include "multiplayer/AnimController.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/ExitColliders.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/InstantiateCube.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/LevelDataMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/Neighbor.h"
#include "multiplayer/NetworkTestConnector.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "multiplayer/PhotonEventHandler.h"
#include "multiplayer/PlayerAnimationEventsMultiplayer.h"
#include "multiplayer/TextClass.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "teacher/routine/WayPointMovement.h"

void RegisterMultiplayerTypes() {
    platform::RegisterTypes<
        AnimController,
        CameraFollowExampleMultiplayer,
        Controller3DExampleMultiplayer,
        ControlsAdapter,
        ExitColliders,
        GameManagerMultiplayer,
        GameModeController,
        InstantiateCube,
        InteractableMultiplayer,
        InteractionWithViewMultiplayer,
        LevelDataMultiplayer,
        MultiplayerUIController,
        Neighbor,
        NetworkTestConnector,
        PhotonConnectionManager,
        PhotonEventHandler,
        PlayerAnimationEventsMultiplayer,
        TextClass>();
    platform::AddContentRule("match spawn points", GameManagerMultiplayer::StaticType(),
                             &GameManagerMultiplayer::CheckAuthoredValues);
    platform::AddContentRule("gift box spots", LevelDataMultiplayer::StaticType(), &LevelDataMultiplayer::CheckAuthoredValues);
    // The match copies these templates and looks into them.
    platform::RequireTemplateComponent(GameManagerMultiplayer::StaticType(), "intrudor", ControlsAdapter::StaticType());
    platform::RequireTemplateComponent(GameManagerMultiplayer::StaticType(), "neighbor", ControlsAdapter::StaticType());
    platform::RequireTemplateComponent(GameManagerMultiplayer::StaticType(), "Bot", WayPointMovement::StaticType());
}

void ResetMultiplayerState() {
    GameManagerMultiplayer::Instance.Reset();
    PhotonEventHandler::ResetEvents();
    PhotonConnectionManager::instance = nullptr;
    PhotonConnectionManager::RoomNameToJoin.clear();
    PhotonConnectionManager::PlayerName.clear();
    PhotonConnectionManager::DeepLinkingOrNotEvent.RemoveAllListeners();
}
