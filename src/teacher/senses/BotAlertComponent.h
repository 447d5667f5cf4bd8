#pragma once

#include "platform/ComponentBase.h"
#include "teacher/senses/AlertComponent.h"

/// The alert of the bot teacher in the match against the bot, with a ray test of its own
/// toward the player's camera that scene bindings may call.
class BotAlertComponent : public AlertComponent {
    PL_COMPONENT(BotAlertComponent, AlertComponent)
    PL_FIELDS(LineOfSight, rayCastOrigion)
    PL_METHODS(IsPlayerDetect)

    /// The sight object.
    Ref<GameObject> LineOfSight;
    /// Origin of its own ray test.
    Ref<GameObject> rayCastOrigion;

    /// Farthest its own ray reaches.
    static constexpr float kDetectReach = 15.0f;

    /// One ray toward the object tagged "MainCamera"; when the player is the first thing it
    /// meets, the alert is raised.
    void IsPlayerDetect();
};
