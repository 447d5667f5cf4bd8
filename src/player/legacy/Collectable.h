#pragma once

#include "platform/ComponentBase.h"

class GameManager;

/// A legacy pick-up that grants a door key when collected.
class Collectable : public Behaviour {
    PL_COMPONENT(Collectable, Behaviour)
    PL_FIELDS(ObjectID, isFinaleObject, gameManager)
    PL_METHODS(onCollection)

    /// The door-key id it grants.
    int ObjectID = 0;
    /// For the authors only.
    bool isFinaleObject = false;
    /// The level hub, found by the "Manager" tag when it starts.
    Ref<GameManager> gameManager;

    void Start() override;
    /// Adds `ObjectID` to the collected door keys.
    virtual void onCollection();
};
