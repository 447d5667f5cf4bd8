#pragma once

#include "platform/ComponentBase.h"

class GameManagerMultiplayer;

/// An exit of the house: the thief who reaches it with the gift box wins by escape. Its parent
/// stays off until the box is stolen.
class ExitColliders : public Behaviour {
    PL_COMPONENT(ExitColliders, Behaviour)
    PL_FIELDS(gameManagerMultiplayer)

    /// The match manager; the running one when not authored.
    Ref<GameManagerMultiplayer> gameManagerMultiplayer;

    /// The thief's body (tagged "Player") ends the match as escaped.
    void OnTriggerEnter(platform::Collider& other) override;
};
