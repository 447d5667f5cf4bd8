#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/net/NetworkBehaviour.h"

class AnimController;
class CameraFollowExampleMultiplayer;
class Controller3DExampleMultiplayer;
namespace platform {
class Joystick;
class TouchPad;
namespace net {
class NetworkView;
}
}  // namespace platform

/// On each networked avatar: the local player's copy takes the touch controls to its movement
/// and the follow camera, relays door use to the other client, sits and stands, sprints and
/// takes the trap stun; the other client's copy only answers the relayed door.
class ControlsAdapter : public platform::net::NetworkBehaviour {
    PL_COMPONENT(ControlsAdapter, platform::net::NetworkBehaviour)
    PL_FIELDS(MovementJoystick, player, mPhotnoView, RotateJoystick, myCam, mAnimController, isIntrap,
              DisablePlayerControls, PlayerMesh, isAlreadySit, intrudorPointForRaycasrFromEnemy, isFingerDown)
    PL_METHODS(interactWithDoorLocal, interactWithDoor, SprintStart, SprintEnd, OnSitPressed, OnStandPressed,
               PlayerStuckInTrap, DisableMesh, EndTrapStun)

    /// The on-screen movement stick, found in the scene.
    Ref<platform::Joystick> MovementJoystick;
    /// The movement controller: the avatar's own, else the first in the scene.
    Ref<Controller3DExampleMultiplayer> player;
    /// The avatar's network view.
    Ref<platform::net::NetworkView> mPhotnoView;
    /// The look pad, found in the scene.
    Ref<platform::TouchPad> RotateJoystick;
    /// The follow camera, found in the scene.
    Ref<CameraFollowExampleMultiplayer> myCam;
    /// The avatar's animation driver.
    Ref<AnimController> mAnimController;
    /// Stunned by a trap.
    bool isIntrap = false;
    /// While set, input does not move or turn the avatar.
    bool DisablePlayerControls = false;
    /// Its children carry the body's skinned renderers.
    Ref<GameObject> PlayerMesh;
    bool isAlreadySit = false;
    /// Where the bot teacher's sight aims on the thief.
    Ref<Transform> intrudorPointForRaycasrFromEnemy;
    /// A finger is on the look pad.
    bool isFingerDown = false;

    /// Relays the door named `pTarget` to the other client.
    void interactWithDoorLocal(std::string pTarget);
    /// The receiving end of that relay, on the copy of the other client's avatar.
    void interactWithDoor(std::string pTarget);
    /// Sprints unless stunned.
    void SprintStart();
    void SprintEnd();
    /// Sits: the camera goes 0.7 down and the stick stops moving the avatar.
    void OnSitPressed();
    /// Stands up again.
    void OnStandPressed();
    /// A trap: slowed and blurred for 5 s from the last one, no sprint meanwhile.
    void PlayerStuckInTrap();
    /// The stun's end.
    void EndTrapStun();
    /// Hides the body's skinned renderers (the own avatar is seen from inside).
    void DisableMesh();
    /// Owned by this client, or the local player of a match against the bot.
    bool IsLocalPlayer();

    void Start() override;
    void Update() override;

private:
    void MoveCamera(float dy);
    bool started_ = false;
};
