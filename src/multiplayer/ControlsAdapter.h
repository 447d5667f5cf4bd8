#pragma once

#include <string>

#include "platform/ComponentBase.h"

class Controller3DExampleMultiplayer;

/// The local player's networked avatar: relays door use to the other client and sprints.
class ControlsAdapter : public Behaviour {
    PL_COMPONENT(ControlsAdapter, Behaviour)
    PL_FIELDS(player, isIntrap, DisablePlayerControls, PlayerMesh, isAlreadySit, intrudorPointForRaycasrFromEnemy,
              isFingerDown)
    PL_METHODS(interactWithDoorLocal, interactWithDoor, SprintStart, SprintEnd)

    /// The avatar's movement controller.
    Ref<Controller3DExampleMultiplayer> player;
    /// Stunned by a trap.
    bool isIntrap = false;
    /// While set, input does not move or turn the avatar.
    bool DisablePlayerControls = false;
    Ref<GameObject> PlayerMesh;
    bool isAlreadySit = false;
    /// Where the bot teacher's sight aims on the thief.
    Ref<Transform> intrudorPointForRaycasrFromEnemy;
    bool isFingerDown = false;

    /// Relays the door named `pTarget` to the other client.
    void interactWithDoorLocal(std::string pTarget);
    /// The receiving end of that relay.
    void interactWithDoor(std::string pTarget);
    /// Sprints unless caught in a trap.
    void SprintStart();
    void SprintEnd();
};
