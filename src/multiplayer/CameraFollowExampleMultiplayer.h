#pragma once

#include "platform/ComponentBase.h"

/// The match's follow camera: the look pad turns the camera's parent, yaw about the world's
/// vertical and pitch about its own horizontal axis, within the pitch limits.
class CameraFollowExampleMultiplayer : public Behaviour {
    PL_COMPONENT(CameraFollowExampleMultiplayer, Behaviour)
    PL_FIELDS(lowerLimit, highLimit, RotationSpeed)

    /// The downward pitch limit, degrees (0..180 looks down).
    float lowerLimit = 2;
    /// The upward pitch limit, degrees; it acts only above 180 (180..360 looks up).
    float highLimit = 25;
    /// Yaw rate, degrees per second per unit of pad axis.
    float RotationSpeed = 100;

    /// One look step from the pad's axes.
    void rotate(float rotationX, float rotationY);
    /// Switches the camera's motion-blur effect (a trap stun); a camera without one shows none.
    void SetMotionBlur(bool on);
};
