/*
 * Declares the match code to the platform and clears what it keeps in statics.
 * RegisterMultiplayerTypes hands over the component types, then the remote-call signatures, then
 * the content rules and template requirements, which refer to their types through StaticType().
 * ResetMultiplayerState works on static members of the game manager, the event handler and the
 * connection manager; it leaves the registrations alone.
 */
#include "multiplayer/MultiplayerSubsystem.h"

#include "multiplayer/AnimController.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "multiplayer/CinematicLevelEnd.h"
#include "multiplayer/ConnectingPopupTextHandling.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/EscapeCaution.h"
#include "multiplayer/ExitColliders.h"
#include "multiplayer/FreeMultiplayerEntryHandler.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/GameModePopup.h"
#include "multiplayer/InstantiateCube.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/InteractionWithViewMultiplayer.h"
#include "multiplayer/LevelCompleteFailMultiplayer.h"
#include "multiplayer/LevelDataMultiplayer.h"
#include "multiplayer/MultiplayerStartTutorial.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/Neighbor.h"
#include "multiplayer/NetworkTestConnector.h"
#include "multiplayer/ObjectivePopUp.h"
#include "multiplayer/PauseScreenMultiplayer.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "multiplayer/PhotonEventHandler.h"
#include "multiplayer/PlayerAnimationEventsMultiplayer.h"
#include "multiplayer/RematchConfirmationPopup.h"
#include "multiplayer/ReplayConfirmation.h"
#include "multiplayer/ReplayPopUp.h"
#include "multiplayer/RoomEnterCheck.h"
#include "multiplayer/TextClass.h"
#include "multiplayer/ToggleButton.h"
#include "multiplayer/Trap.h"
#include "multiplayer/TrapSelect.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/net/RemoteCalls.h"
#include "teacher/routine/WayPointMovement.h"

void RegisterMultiplayerTypes() {
    // The list is kept by hand: a new component needs its include above and its name here.
    platform::RegisterTypes<
        AnimController,
        CameraFollowExampleMultiplayer,
        CinematicLevelEnd,
        ConnectingPopupTextHandling,
        Controller3DExampleMultiplayer,
        ControlsAdapter,
        EscapeCaution,
        ExitColliders,
        FreeMultiplayerEntryHandler,
        GameManagerMultiplayer,
        GameModeController,
        GameModePopup,
        InstantiateCube,
        InteractableMultiplayer,
        InteractionWithViewMultiplayer,
        LevelCompleteFailMultiplayer,
        LevelDataMultiplayer,
        MultiplayerStartTutorial,
        MultiplayerUIController,
        Neighbor,
        NetworkTestConnector,
        ObjectivePopUp,
        PauseScreenMultiplayer,
        PhotonConnectionManager,
        PhotonEventHandler,
        PlayerAnimationEventsMultiplayer,
        RematchConfirmationPopup,
        ReplayConfirmation,
        ReplayPopUp,
        RoomEnterCheck,
        TextClass,
        ToggleButton,
        Multiplayer::Trap,
        TrapSelect>();
    // The remote calls of the match and of the network test scene, as the room server's
    // policy (content/server/room_policy.json) must let them through.
    using platform::net::RegisterRemoteCall;
    using platform::net::wire::ArgType;
    // Each entry is a call's name and its argument types in order; an empty list means no
    // arguments. Names are plain text, so the compiler cannot notice a sender or the policy file
    // spelling one differently.
    RegisterRemoteCall("interactWithDoor", {ArgType::String});
    RegisterRemoteCall("ChangeAnimation", {ArgType::Int});
    RegisterRemoteCall("ChangeHandAnimation", {ArgType::Bool});
    RegisterRemoteCall("ObjectCollected", {});
    RegisterRemoteCall("SpawnTrapsRemote", {ArgType::String});
    RegisterRemoteCall("remoteMissionComplete", {ArgType::Int, ArgType::Int});
    RegisterRemoteCall("ReplayConfirmationPopup", {});
    RegisterRemoteCall("IsRematch", {ArgType::Bool});
    RegisterRemoteCall("StartCounting", {});
    RegisterRemoteCall("Names", {});
    RegisterRemoteCall("SendData", {ArgType::Int, ArgType::String, ArgType::Float, ArgType::Bool});
    // The check is passed as a pointer, so no authored value is examined at this line.
    platform::AddContentRule("match spawn points", GameManagerMultiplayer::StaticType(),
                             &GameManagerMultiplayer::CheckAuthoredValues);
    platform::AddContentRule("gift box spots", LevelDataMultiplayer::StaticType(), &LevelDataMultiplayer::CheckAuthoredValues);
    // The match copies these templates and looks into them.
    platform::RequireTemplateComponent(GameManagerMultiplayer::StaticType(), "intrudor", ControlsAdapter::StaticType());
    // The rematch reaches an avatar's PlayerMesh through this adapter to show or hide the body;
    // without one, ShowAvatarBody returns and the body stays as it was.
    platform::RequireTemplateComponent(GameManagerMultiplayer::StaticType(), "neighbor", ControlsAdapter::StaticType());
    // The bot is held to the teacher's waypoint component instead of the ControlsAdapter asked of
    // the two templates above.
    platform::RequireTemplateComponent(GameManagerMultiplayer::StaticType(), "Bot", WayPointMovement::StaticType());
}

void ResetMultiplayerState() {
    GameManagerMultiplayer::Instance.Reset();
    PhotonEventHandler::ResetEvents();
    // MultiplayerUIController tests this pointer before each use, so with null its connection
    // calls, such as Invite or Reset, do nothing until a manager is set again.
    PhotonConnectionManager::instance = nullptr;
    PhotonConnectionManager::RoomNameToJoin.clear();
    PhotonConnectionManager::PlayerName.clear();
    // MultiplayerUIController subscribes in OnEnable, so a screen still enabled during the reset
    // stops hearing this event until it is enabled anew.
    PhotonConnectionManager::DeepLinkingOrNotEvent.RemoveAllListeners();
}
