#pragma once

#include "platform/ComponentBase.h"

/// The coffee cup: tapped on screen by the player standing near it while the game runs, it
/// tips, freezes time and wins the level.
class CoffeeDrink : public Behaviour {
    PL_COMPONENT(CoffeeDrink, Behaviour)
    PL_FIELDS(dis)
    PL_METHODS(OnPress)

    float dis = 0;

    /// The farthest the player may stand from the cup for a tap to count.
    static constexpr float kReach = 3;

    /// A tap on the cup's collider.
    void OnPress();
    /// Turns a fresh press of the pointer whose ray first meets the cup's collider into OnPress;
    /// the overlay of touch controls does not hide the cup.
    void Update() override;
};
