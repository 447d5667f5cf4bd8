#pragma once

#include "platform/ComponentBase.h"

/// One movement set of the player: capsule, body height, speed and turning rate.
struct CharacterProperties {
    PL_RECORD(CharacterProperties, colliderHeight, colliderRadius, characterModelYPOS, movementSpeed, turningSpeed)

    /// Height of the player's capsule in this set. [Limit: >= 0]
    float colliderHeight = 0;
    /// Radius of the capsule. [Limit: >= 0]
    float colliderRadius = 0;
    /// Local height of the body model object.
    float characterModelYPOS = 0.5f;
    /// The speed the set eases to, and the floor of the speed in this set (before the multiplier).
    float movementSpeed = 5;
    /// The body's turning rate the set eases to.
    float turningSpeed = 2;
};
