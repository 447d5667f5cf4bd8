#pragma once

#include "platform/ComponentBase.h"

class GameManager;

/// The stun gun: freezes the teacher for 13 s when she is within 10 units and charges remain.
class StunnModule : public Behaviour {
    PL_COMPONENT(StunnModule, Behaviour)
    PL_FIELDS(gameManager, isStunned, isInvisible)
    PL_METHODS(Stunned, StartMovement)

    /// The level's hub; the running hub when not authored.
    Ref<GameManager> gameManager;
    /// A stun is running.
    bool isStunned = false;
    /// While set the gun does not fire.
    bool isInvisible = false;

    /// The HUD's stun button.
    void Stunned();
    /// The teacher moves again.
    void StartMovement();
};
