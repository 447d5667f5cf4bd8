#pragma once

#include "platform/ComponentBase.h"

class FortuneWheel;

/// The wheel's needle: while the wheel spins, each slot pin pushes it aside with a tick, and
/// between pins it springs back.
class NeedleFortuneWheel : public Behaviour {
    PL_COMPONENT(NeedleFortuneWheel, Behaviour)
    PL_FIELDS(fortuneWheel, wheel, bounceBackSpeed, rotationalOffset, archAngle, intactAngle, rotationalMultiplier,
              wheelNeedleCollision, playSound)

    Ref<FortuneWheel> fortuneWheel;
    /// The rotating wheel.
    Ref<Transform> wheel;
    /// Degrees per second of the spring back.
    float bounceBackSpeed = 0;
    /// Degrees added to the wheel's angle before the pins are counted.
    float rotationalOffset = 0;
    /// Degrees between two pins. [Limit: > 0]
    float archAngle = 0;
    /// Degrees of each pin's contact with the needle. [Limit: >= 0]
    float intactAngle = 0;
    /// How far the needle turns per degree of contact.
    float rotationalMultiplier = 0;
    /// The tick of a pin.
    Ref<AudioSource> wheelNeedleCollision;
    /// Set between pins: the next contact ticks.
    bool playSound = false;

    void FixedUpdate() override;
};
