#pragma once

#include "platform/ComponentBase.h"

/// The networked player's movement controller.
class Controller3DExampleMultiplayer : public Behaviour {
    PL_COMPONENT(Controller3DExampleMultiplayer, Behaviour)
    PL_FIELDS(ROTATE_SPEED, movementSpeed, mainCamera, isActive, isSprint)

    /// The turning rate factor.
    float ROTATE_SPEED = 2;
    /// Units per second.
    float movementSpeed = 5;
    /// The camera object, with the animator whose "Sprint" drives the sprint motion.
    Ref<GameObject> mainCamera;
    /// While false, input is ignored.
    bool isActive = true;
    bool isSprint = false;
};
